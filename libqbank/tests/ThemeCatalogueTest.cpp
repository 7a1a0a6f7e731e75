/*
 * Checks the theme catalogue file beside a bank: its name derived from the bank's name, and a
 * 339-byte layout of nine 27-byte space-padded names followed by 96 bytes that writeCatalogue
 * keeps as read. Reading a missing file creates it empty; a short one reads its missing bytes as
 * zero and is left as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "ThemeCatalogue.h"

using namespace vornel;
using vornel::test::TempDir;
namespace fs = std::filesystem;

TEST(ThemeCatalogue, catalogueNames) {
    struct Case { std::string bank, catalogue; };
    // Spaces around the bank name are trimmed before the catalogue name is built.
    const Case cases[] = {{"BASE.QZB", "BASE.prm"}, {" quiz.qzb ", "quiz.prm"}, {"abc", "abc.prm"},
                          {"essai", "e.prm"}, {"été.qzb", "été.prm"}};
    for (const auto& c : cases) EXPECT_EQ(catalogueName(c.bank), c.catalogue) << c.bank;
}

TEST(ThemeCatalogue, missingFileIsCreatedEmptyWithNoThemes) {
    TempDir dir;
    const auto c = readCatalogue(dir / "BASE.prm");
    EXPECT_TRUE(fs::exists(dir / "BASE.prm"));
    EXPECT_EQ(fs::file_size(dir / "BASE.prm"), 0u);
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(c.exists(i));
    EXPECT_EQ(c, ThemeCatalogue{});
}

TEST(ThemeCatalogue, namingThemeZeroOfAnEmptyCatalogue) {
    TempDir dir;
    auto c = readCatalogue(dir / "BASE.prm");
    for (int i = 0; i < 9; ++i) c.setName(i, i == 0 ? "Sports" : "");
    ASSERT_TRUE(writeCatalogue(dir / "BASE.prm", c));
    const auto bytes = test::readAll(dir / "BASE.prm");
    ASSERT_EQ(bytes.size(), 339u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 27), "Sports" + std::string(21, ' '));
    // Bytes 27..242 are the eight unnamed slots, all spaces; 243..338 stay zero in a catalogue
    // read from an empty file.
    for (std::size_t i = 27; i < 243; ++i) ASSERT_EQ(bytes[i], ' ') << i;
    for (std::size_t i = 243; i < 339; ++i) ASSERT_EQ(bytes[i], 0) << i;
    EXPECT_TRUE(readCatalogue(dir / "BASE.prm").exists(0));
    EXPECT_FALSE(readCatalogue(dir / "BASE.prm").exists(1));
}

TEST(ThemeCatalogue, reservedBytesAreWrittenBackAsRead) {
    TempDir dir;
    std::vector<std::uint8_t> raw(339);
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<std::uint8_t>('A' + i % 26);
    test::writeAll(dir / "x.prm", raw);
    auto c = readCatalogue(dir / "x.prm");
    const std::string name27 = "Littérature et bandes dess.";
    ASSERT_EQ(name27.size(), 28u);  // 27 characters, one of them two bytes in UTF-8
    c.setName(4, name27);
    ASSERT_TRUE(writeCatalogue(dir / "x.prm", c));
    const auto back = test::readAll(dir / "x.prm");
    for (std::size_t i = 0; i < 339; ++i) {
        // Name 4 occupies bytes 108..134; every byte outside that slot must come back unchanged.
        if (i < 4 * 27 || i >= 5 * 27) {
            ASSERT_EQ(back[i], raw[i]) << i;
        }
    }
    EXPECT_EQ(readCatalogue(dir / "x.prm").name(4), name27);
}

TEST(ThemeCatalogue, shortFileReadsMissingBytesAsZero) {
    TempDir dir;
    std::vector<std::uint8_t> raw(40, ' ');
    raw[0] = 'A';
    // Byte 27 starts name 1; with only 40 bytes, name 1 gets 13 bytes from the file and names 2..8
    // are all zero, which exists reports as no theme.
    raw[27] = 'B';
    test::writeAll(dir / "short.prm", raw);
    const auto c = readCatalogue(dir / "short.prm");
    EXPECT_EQ(c.name(0), "A");
    EXPECT_EQ(c.name(1), "B");
    EXPECT_FALSE(c.exists(2));
    EXPECT_EQ(c.bytes[338], 0);
    EXPECT_EQ(fs::file_size(dir / "short.prm"), 40u);  // reading leaves it as it was
}
