#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "OptionsLock.h"
#include "TempDir.h"

using namespace vornel;

namespace {

TEST(MasterPassword, comesFromTheProgramFoldersSettings) {
    test::TempDir dir;
    EXPECT_EQ(readMasterPassword(dir / "vornelgame.ini"), "");
    std::ofstream(dir / "vornelgame.ini") << "# réglages\r\n[options]\r\nautre=1\r\nmasterPassword =  clé 2 \r\n";
    EXPECT_EQ(readMasterPassword(dir / "vornelgame.ini"), "clé 2");
    std::ofstream(dir / "vornelgame.ini") << "[options]\nautre=1\n";
    EXPECT_EQ(readMasterPassword(dir / "vornelgame.ini"), "");
    std::ofstream(dir / "vornelgame.ini") << "masterPassword=\n";
    EXPECT_EQ(readMasterPassword(dir / "vornelgame.ini"), "");
}

TEST(MasterPassword, isDeliveredInTheProgramFolder) {
    const char* folder = std::getenv("VORNEL_PROGRAM_DIR");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(readMasterPassword(std::filesystem::path(folder) / "vornelgame.ini"), "pivolune");
}

TEST(PasswordLock, whatOpensTheOptions) {
    struct Case {
        const char* entered;
        const char* password;
        const char* master;
        bool opens;
    };
    const Case cases[] = {
        {"abc", "abc     ", "pivolune", true},
        {"abc", "  abc", "pivolune", true},
        {"ABC", "abc", "pivolune", false},
        {"pivolune", "abc", "pivolune", true},
        {"PIVOLUNE", "abc", "pivolune", false},
        {"", "abc", "", false},  // an empty master password opens nothing
        {"x", "abc", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(passwordOpens(c.entered, c.password, c.master), c.opens) << c.entered;
    EXPECT_FALSE(optionsProtected("        "));
    EXPECT_TRUE(optionsProtected(" a"));
}

}  // namespace
