/*
 * Checks how the master options password is read from the game's ini file and how typed words are
 * judged against it. loadMasterPasswordRecord returns the stored record. If it finds a plain word
 * in the file, it writes a record back in its place. passwordRecordMatches checks a word against
 * such a record. passwordOpens decides whether a typed word opens the options from the options
 * password and the master record, and optionsProtected tells whether a password is set at all.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "IniFile.h"
#include "OptionsLock.h"
#include "PasswordHash.h"
#include "TempDir.h"

using namespace vornel;

namespace {

// Reads the file's raw bytes, so tests can compare exact content including CRLF line ends and
// accented bytes.
std::string content(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(MasterPassword, aRecordIsReadAsItIs) {
    test::TempDir dir;
    const auto ini = dir / "vornelgame.ini";
    // A missing file, a file without the key and keys with empty values all give an empty record.
    // The second write truncates the file, so those empty keys stand outside any section.
    EXPECT_EQ(loadMasterPasswordRecord(ini), "");
    std::ofstream(ini) << "[options]\nautre=1\n";
    EXPECT_EQ(loadMasterPasswordRecord(ini), "");
    std::ofstream(ini) << "masterPassword=\nmasterPasswordHash=\n";
    EXPECT_EQ(loadMasterPasswordRecord(ini), "");
    const std::string record = makePasswordRecord("clé 2", "sel", 2);
    // Spaces around the equals sign and after the value are trimmed, and the file is left
    // untouched because the value is already a record.
    const std::string text =
        "# réglages\r\n[options]\r\nautre=1\r\nmasterPasswordHash =  " + record + " \r\n";
    std::ofstream(ini, std::ios::binary) << text;
    EXPECT_EQ(loadMasterPasswordRecord(ini), record);
    EXPECT_EQ(content(ini), text);  // nothing to rewrite
}

// A plain word (an earlier version's file, or a new word written in by the
// teacher) is replaced in the file by its record; the other lines stay.
TEST(MasterPassword, aPlainWordLeavesTheFileAtTheFirstReading) {
    test::TempDir dir;
    const auto ini = dir / "vornelgame.ini";
    std::ofstream(ini, std::ios::binary)
        << "# réglages\r\n[options]\r\nautre=1\r\nmasterPassword =  clé 2 \r\n";
    const std::string record = loadMasterPasswordRecord(ini);
    EXPECT_TRUE(passwordRecordMatches(record, "clé 2"));
    const std::string after = content(ini);
    EXPECT_EQ(after.find("clé 2"), std::string::npos) << after;
    EXPECT_EQ(readIniSection(ini, "options"),
              (std::map<std::string, std::string>{
                  {"autre", "1"}, {"masterPassword", ""}, {"masterPasswordHash", record}}));
    EXPECT_EQ(after.rfind("# réglages\r\n[options]\r\nautre=1\r\n", 0), 0u);
    EXPECT_EQ(loadMasterPasswordRecord(ini), record);  // read back, not made again

    // A new word over an older record replaces it where it is read.
    std::ofstream(ini) << "masterPasswordHash=" << record << "\n[jeu]\nmasterPassword=neuf\n";
    // Neither key is under [options] here, yet the plain word found in [jeu] still wins over the
    // older record and is removed from the file.
    const std::string newRecord = loadMasterPasswordRecord(ini);
    EXPECT_TRUE(passwordRecordMatches(newRecord, "neuf"));
    EXPECT_EQ(loadMasterPasswordRecord(ini), newRecord);
    EXPECT_EQ(content(ini).find("neuf"), std::string::npos);
}

TEST(MasterPassword, theDeliveredWordOpensAndIsNotInTheFile) {
    const char* folder = std::getenv("VORNEL_PROGRAM_DIR");
    ASSERT_NE(folder, nullptr);
    const auto ini = std::filesystem::path(folder) / "vornelgame.ini";
    const std::string before = content(ini);
    EXPECT_EQ(before.find("pivolune"), std::string::npos);
    const std::string record = loadMasterPasswordRecord(ini);
    EXPECT_TRUE(passwordRecordMatches(record, "pivolune"));
    EXPECT_EQ(content(ini), before);
}

TEST(PasswordLock, whatOpensTheOptions) {
    const std::string master = makePasswordRecord("pivolune", "0123456789abcdef", 10);
    struct Case {
        const char* entered;
        const char* password;
        bool withMaster;
        bool opens;
    };
    // Spaces around either word are ignored and letters must match in case. The master word opens
    // any password only when a master record is passed; with an empty record it opens nothing.
    const Case cases[] = {
        {"abc", "abc     ", true, true},    {"abc", "  abc", true, true},
        {"ABC", "abc", true, false},        {"pivolune", "abc", true, true},
        {"  pivolune ", "abc", true, true}, {"PIVOLUNE", "abc", true, false},
        {"pivolune", "abc", false, false},  // no master password opens nothing
        {"", "abc", true, false},           // an empty box never opens
        {"x", "abc", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(passwordOpens(c.entered, c.password, c.withMaster ? master : ""), c.opens) << c.entered;
    // The record itself typed in is no password.
    EXPECT_FALSE(passwordOpens(master, "abc", master));
    // A password made only of spaces counts as no protection; one visible character is enough.
    EXPECT_FALSE(optionsProtected("        "));
    EXPECT_TRUE(optionsProtected(" a"));
}

}  // namespace
