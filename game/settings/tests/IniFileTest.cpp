#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "IniFile.h"
#include "OptionsLock.h"
#include "TempDir.h"

using namespace vornel;
using vornel::test::TempDir;

namespace {
std::string content(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

// The delivered file keeps its comments and master password when the game
// writes its own settings into it, and reads back what it wrote.
TEST(IniFile, writingASectionKeepsEveryOtherLine) {
    TempDir dir;
    const auto ini = dir / "vornelgame.ini";
    std::ofstream(ini, std::ios::binary) << "# Réglages\r\nmasterPassword = clé, 2\r\n\r\n[autre]\r\nx=1\r\n";

    ASSERT_TRUE(writeIniValues(ini, "affichage", {{"pleinEcran", "1"}}));
    ASSERT_TRUE(writeIniValues(ini, "autre", {{"y", "2"}, {"x", "3"}}));
    ASSERT_TRUE(writeIniValues(ini, "affichage", {{"pleinEcran", "0"}}));
    // The file's line ends are kept, the new lines' included.
    EXPECT_EQ(content(ini),
              "# Réglages\r\nmasterPassword = clé, 2\r\n\r\n[autre]\r\nx=3\r\ny=2\r\n\r\n[affichage]\r\n"
              "pleinEcran=0\r\n");
    EXPECT_EQ(readIniSection(ini, "affichage"), (std::map<std::string, std::string>{{"pleinEcran", "0"}}));
    EXPECT_EQ(readIniSection(ini, ""), (std::map<std::string, std::string>{{"masterPassword", "clé, 2"}}));
    EXPECT_EQ(readIniSection(ini, "autre").at("x"), "3");
}

TEST(IniFile, missingFileAndSectionGiveNothingAndFileIsCreated) {
    TempDir dir;
    const auto ini = dir / "vornelgame.ini";
    EXPECT_TRUE(readIniSection(ini, "touches").empty());
    ASSERT_TRUE(writeIniValues(ini, "touches", {{"joueur1_1", "10 38 1"}}));
    EXPECT_EQ(content(ini), "[touches]\njoueur1_1=10 38 1\n");
    EXPECT_TRUE(readIniSection(ini, "manettes").empty());
    // A comment line is not a value, even with "=" in it.
    std::ofstream(ini, std::ios::app) << "; a=b\n# c=d\n";
    EXPECT_EQ(readIniSection(ini, "touches").size(), 1u);
}

// A settings file that is no regular file (a FIFO would block the start)
// gives no values and is not replaced.
TEST(IniFile, aFileThatIsNoFileIsNeitherWaitedForNorReplaced) {
    for (const auto kind : test::kNotAFileKinds) {
        TempDir dir;
        const auto ini = dir / "vornelgame.ini";
        test::makeNotAFile(ini, kind);
        EXPECT_TRUE(readIniSection(ini, "touches").empty()) << test::kindName(kind);
        EXPECT_FALSE(readFullScreen(ini));
        EXPECT_FALSE(writeFullScreen(true, ini)) << test::kindName(kind);
        std::error_code ec;
        EXPECT_FALSE(std::filesystem::is_regular_file(ini, ec)) << test::kindName(kind);
    }
}

// A value far longer than any setting is not read (a key label of a
// megabyte froze the windows showing it); its line stays in the file.
TEST(IniFile, anOverlongLineIsNotReadButKept) {
    TempDir dir;
    const auto ini = dir / "vornelgame.ini";
    const std::string label(1 << 16, 'x');
    std::ofstream(ini, std::ios::binary) << "[touches]\njoueur1_1=10 38 " << label << "\njoueur1_2=11 39 B\n";
    EXPECT_EQ(readIniSection(ini, "touches"), (std::map<std::string, std::string>{{"joueur1_2", "11 39 B"}}));
    ASSERT_TRUE(writeFullScreen(true, ini));
    EXPECT_NE(content(ini).find("joueur1_1=10 38 " + label + "\n"), std::string::npos);
}

// Only the first megabyte is read for values (each window reading a huge
// file again made the start take seconds), a line cut there included; a
// rewrite still keeps the whole file, and a file far past any settings file
// is left untouched rather than rewritten.
TEST(IniFile, aHugeFileIsReadOnlyAtItsStartAndNeverCut) {
    TempDir dir;
    const auto ini = dir / "vornelgame.ini";
    const std::string filler = "; " + std::string(1000, '-') + "\n";
    std::string text = "[jeu]\navant=1\n";
    while (text.size() < (std::size_t{1} << 20) - 10) text += filler;
    text += "coupee=123456789\napres=1\n";
    std::ofstream(ini, std::ios::binary) << text;
    EXPECT_EQ(readIniSection(ini, "jeu"), (std::map<std::string, std::string>{{"avant", "1"}}));

    ASSERT_TRUE(writeIniValues(ini, "jeu", {{"avant", "2"}}));
    std::string expected = text;
    expected.replace(expected.find("avant=1"), 7, "avant=2");
    EXPECT_EQ(content(ini), expected);

    const std::string huge(std::size_t{17} << 20, '#');
    std::ofstream(ini, std::ios::binary | std::ios::trunc) << "[jeu]\navant=1\n" << huge;
    EXPECT_FALSE(writeFullScreen(true, ini));
    EXPECT_EQ(std::filesystem::file_size(ini), 14 + huge.size());
    EXPECT_EQ(readIniSection(ini, "jeu").at("avant"), "1");
}
