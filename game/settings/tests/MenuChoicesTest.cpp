#include <gtest/gtest.h>

#include <fstream>

#include "MenuChoices.h"
#include "TempDir.h"

using namespace vornel;
using vornel::test::TempDir;

TEST(MenuChoices, firstStartGivesTheMenuDefaults) {
    TempDir dir;
    EXPECT_EQ(readMenuChoices(dir / "vornelgame.ini"), MenuChoices());
}

// What the menu writes comes back whole, next to the delivered lines.
TEST(MenuChoices, writtenChoicesReadBack) {
    TempDir dir;
    const auto ini = dir / "vornelgame.ini";
    std::ofstream(ini, std::ios::binary) << "# Réglages\nmasterPassword=pivolune\n";
    MenuChoices c;
    c.playerCount = 3;
    c.names = {"Inès", "Jade", "Noé"};
    c.questionChoice = 3;
    c.customCount = 35;
    c.themes = MenuChoices::Themes::One;
    c.theme = 8;
    c.betMode = true;
    c.bank = "CINEMA.QZB";
    c.editorAllowed = true;
    ASSERT_TRUE(writeMenuChoices(c, ini));
    EXPECT_EQ(readMenuChoices(ini), c);
    c.themes = MenuChoices::Themes::Personal;
    c.theme = 0;  // only one theme keeps its number
    c.questionChoice = 0;
    c.names[2].clear();
    ASSERT_TRUE(writeMenuChoices(c, ini));
    EXPECT_EQ(readMenuChoices(ini), c);
    std::ifstream in(ini);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "# Réglages");
}

// A hand-edited or damaged file: each bad value keeps its default.
TEST(MenuChoices, badValuesKeepTheirDefaults) {
    TempDir dir;
    const auto ini = dir / "vornelgame.ini";
    std::ofstream(ini, std::ios::binary) << "[partie]\njoueurs=4\nquestions=70\nquestionsPerso=5\nthemes=10\n"
                                            "pari=oui\nnom1=  Lina  \n";
    MenuChoices expected;
    expected.names[0] = "Lina";
    EXPECT_EQ(readMenuChoices(ini), expected);
}

// Each bank keeps its own personal selection, whatever the case of its name.
TEST(MenuChoices, personalThemesPerBank) {
    TempDir dir;
    const auto ini = dir / "vornelgame.ini";
    EXPECT_FALSE(readPersonalThemes("BASE.QZB", ini));
    const std::array<bool, 9> base{true, false, true, true, true, true, true, true, true};
    const std::array<bool, 9> cinema{false, true, false, false, false, false, false, false, true};
    ASSERT_TRUE(writePersonalThemes("BASE.QZB", base, ini));
    ASSERT_TRUE(writePersonalThemes("cinema.qzb", cinema, ini));
    EXPECT_EQ(readPersonalThemes("base.qzb", ini), base);
    EXPECT_EQ(readPersonalThemes("CINEMA.QZB", ini), cinema);
    EXPECT_FALSE(readPersonalThemes("INFORMAT.QZB", ini));
    std::ofstream(ini, std::ios::app) << "[themesPerso]\nAUTRE.QZB=1101\n";
    EXPECT_FALSE(readPersonalThemes("AUTRE.QZB", ini));
}
