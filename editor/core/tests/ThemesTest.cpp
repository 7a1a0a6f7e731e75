// The theme choice and the theme editor.
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "EditorTexts.h"

using namespace vornel;
using namespace vornel::test;
namespace fs = std::filesystem;

using Strings = std::vector<std::string>;

// Only the first of the nine theme boxes can be typed in for a new bank, and typing a name opens
// the next box alone. Saving swaps the theme editor back for the theme choice and writes the
// catalogue. Each name takes a 27-byte slot padded with spaces: "Sport" plus 22 spaces fills the
// first slot. The nine slots end at byte 243 (9 × 27), and the bytes from there to 339 stay zero
// for a new catalogue.
TEST(EditorThemes, newBankOnlyFirstBoxTypableThenSavedCatalogueLayout) {
    EditorFixture f;
    f.editor.openAtStart();
    EXPECT_EQ(f.d().ThemeEditEnabled, (std::array<bool, 9>{true}));
    f.editor.editThemeNames();
    EXPECT_TRUE(f.d().FrameThemesVisible);
    EXPECT_FALSE(f.d().Frame1Visible);
    f.editor.setThemeEditText(0, "S");
    f.editor.setThemeEditText(0, "Sport");
    EXPECT_TRUE(f.d().ThemeEditEnabled[1]);
    EXPECT_FALSE(f.d().ThemeEditEnabled[2]);
    f.editor.saveThemeNames();
    EXPECT_TRUE(f.d().Frame1Visible);
    EXPECT_FALSE(f.d().FrameThemesVisible);
    EXPECT_TRUE(f.d().ThemeVisible[0]);
    for (int i = 1; i < 9; ++i) EXPECT_FALSE(f.d().ThemeVisible[i]);

    const auto bytes = readAll(f.dir / "BASE.prm");
    ASSERT_EQ(bytes.size(), 339u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 27), "Sport" + std::string(22, ' '));
    for (std::size_t i = 27; i < 243; ++i) ASSERT_EQ(bytes[i], ' ') << i;
    for (std::size_t i = 243; i < 339; ++i) ASSERT_EQ(bytes[i], 0) << i;
    EXPECT_TRUE(f.dialogs.messages.size() == 1);  // the reminder only
}

// Blanking a name while names follow it is refused with the message. The box gets "***" instead,
// and that placeholder is what is saved and shown in the theme choice.
TEST(EditorThemes, emptyingANameBetweenTwoNamesGivesTheMessageAndStars) {
    EditorFixture f;
    f.open(themedRecords({0, 1, 2}), {"Sport", "Cinéma", "Histoire"});
    EXPECT_EQ(f.d().ThemeEditEnabled, (std::array<bool, 9>{true, true, true, true}));
    f.editor.editThemeNames();
    f.editor.setThemeEditText(1, "");
    EXPECT_EQ(f.messageTexts(), Strings{"Ne laissez jamais un champ vide entre deux thèmes! "});
    EXPECT_EQ(f.d().ThemeEdit[1], "***");
    f.editor.saveThemeNames();
    EXPECT_EQ(f.editor.catalogue().name(1), "***");
    EXPECT_EQ(trimSpaces(f.d().ThemeCaption[1]), "***");
}

// Blanking the last name gives no message and closes the box after it. Saving hides that theme,
// but the records filed under theme 2 keep that number in the bank.
TEST(EditorThemes, emptyingTheLastNameHidesItsThemeAndKeepsTheQuestions) {
    EditorFixture f;
    f.open(themedRecords({0, 1, 2}), {"Sport", "Cinéma", "Histoire"});
    f.editor.editThemeNames();
    f.editor.setThemeEditText(2, "");
    EXPECT_TRUE(f.dialogs.messages.empty());
    EXPECT_FALSE(f.d().ThemeEditEnabled[3]);
    f.editor.saveThemeNames();
    EXPECT_FALSE(f.d().ThemeVisible[2]);
    EXPECT_TRUE(f.d().ThemeVisible[1]);
    EXPECT_EQ(f.stored()[2].theme(), 2);
    EXPECT_EQ(f.d().LabelTheme[2], "1");
}

// Cancel hides both the editor and the theme choice and leaves the typed text in its box. The
// catalogue file stays byte for byte as before. Opening the editor again and quitting still leaves
// the names unwritten.
TEST(EditorThemes, cancelSavesNothingAndLeavesTheThemeChoiceHidden) {
    EditorFixture f;
    f.open(themedRecords({0}), {"Sport"});
    const auto before = readAll(f.dir / "BASE.prm");
    f.editor.editThemeNames();
    f.editor.setThemeEditText(1, "Musique");
    f.editor.cancelThemeNames();
    EXPECT_FALSE(f.d().FrameThemesVisible);
    EXPECT_FALSE(f.d().Frame1Visible);
    EXPECT_EQ(f.d().ThemeEdit[1], "Musique");
    EXPECT_EQ(readAll(f.dir / "BASE.prm"), before);
    // Quitting with the theme editor open saves the sheet, not the names.
    f.editor.editThemeNames();
    f.editor.quit();
    EXPECT_EQ(readAll(f.dir / "BASE.prm"), before);
}

// Leading spaces are written into the second slot, which starts at byte 27. The boxes show the
// name trimmed, while the caption keeps the spaces. tidyThemeName trims spaces from both ends of
// the box.
TEST(EditorThemes, leadingSpacesAreSavedAndShownTrimmedInTheBoxes) {
    EditorFixture f;
    f.open(themedRecords({0}), {"Sport"});
    f.editor.setThemeEditText(1, "  Jeux");
    f.editor.saveThemeNames();
    const auto bytes = readAll(f.dir / "BASE.prm");
    EXPECT_EQ(std::string(bytes.begin() + 27, bytes.begin() + 33), "  Jeux");
    EXPECT_EQ(f.d().ThemeEdit[1], "Jeux");
    EXPECT_EQ(f.d().ThemeCaption[1].substr(0, 6), "  Jeux");
    f.editor.setThemeEditText(1, "  Jeux  ");
    f.editor.tidyThemeName(1);
    EXPECT_EQ(f.d().ThemeEdit[1], "Jeux");
}

// A name filling the whole 27-character slot, the name in slot 9 and the tail bytes from 297 to
// 338 must all come back unchanged after a save. Each tail byte is filled with its own index, so a
// shifted or zeroed byte shows up.
TEST(EditorThemes, namesOf27CharactersAndReservedBytesSurviveASave) {
    EditorFixture f;
    ThemeCatalogue c;
    c.setName(0, "Sport");
    c.setName(9, "réservé");
    for (std::size_t i = 297; i < 339; ++i) c.bytes[i] = static_cast<std::uint8_t>(i);
    writeCatalogue(f.dir / "BASE.prm", c);
    writeBank(f.bankFile(), themedRecords({0}));
    f.editor.openAtStart();
    f.editor.setThemeEditText(0, "Géographie et voyages loint");  // 27 characters
    f.editor.saveThemeNames();
    const ThemeCatalogue after = readCatalogue(f.dir / "BASE.prm");
    EXPECT_EQ(after.name(0), "Géographie et voyages loint");
    EXPECT_EQ(after.name(9), "réservé");
    for (std::size_t i = 297; i < 339; ++i) ASSERT_EQ(after.bytes[i], static_cast<std::uint8_t>(i));
}
