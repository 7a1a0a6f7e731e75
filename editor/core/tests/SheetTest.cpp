// The sheet: loading, saving, colours, media display.
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "EditorTexts.h"

using namespace vornel;
using namespace vornel::test;
namespace fs = std::filesystem;

// The initials come back padded to five characters, "AB   ", and tidyAuthor trims them.
TEST(EditorSheet, litShowsTrimmedTextsStoredInitialsCorrectAnswerAndTheme) {
    EditorFixture f;
    QuestionRecord r = makeRecord("Qu'est-ce que l'été ?", 2, 1, "AB");
    r.setMarquage(1);
    f.open({r});
    EXPECT_EQ(f.d().TextQuestion, "Qu'est-ce que l'été ?");
    EXPECT_EQ(f.d().TextAuteur, "AB   ");
    EXPECT_EQ(f.d().Theme, 2);
    // Only the current theme is bold.
    EXPECT_EQ(f.d().ThemeBold, (std::array<bool, 9>{false, false, true}));
    EXPECT_EQ(f.d().OptionBonneReponse, (std::array<bool, 3>{false, true, false}));
    // The correct answer, index 1, is yellow and the other two green.
    EXPECT_EQ(f.d().TextReponseColour[0], BoxColour::LightGreen);
    EXPECT_EQ(f.d().TextReponseColour[1], BoxColour::LightYellow);
    EXPECT_TRUE(f.d().CheckMarquage);
    f.editor.tidyAuthor();
    EXPECT_EQ(f.d().TextAuteur, "AB");
}

TEST(EditorSheet, ecritWritesEveryFieldAtOnceAndLitReadsItBack) {
    EditorFixture f;
    f.open(themedRecords({0, 0}));
    f.d().TextQuestion = "   Quelle est la capitale ?";
    f.d().TextReponse = {"Paris", "  Lyon", "Nice"};
    f.d().TextExplic = "C'est Paris.";
    f.d().OptionBonneReponse = {true, false, false};
    f.d().Theme = 2;
    f.d().CheckMarquage = true;
    f.d().TextAuteur = "JD";
    f.s().FileMediaFiche = "cloche.wav";
    f.s().TypeMediaFiche = 2;
    // Leading spaces are trimmed from the question and answers. The chosen answer is written as
    // -1, and every theme loses its bold.
    ASSERT_TRUE(f.editor.writeSheet());
    EXPECT_EQ(f.d().ThemeBold, (std::array<bool, 9>{}));

    // On disk at once, read through another handle.
    const QuestionRecord r = f.stored()[0];
    EXPECT_EQ(r.question(), "Quelle est la capitale ?");
    EXPECT_EQ(r.reponse(1), "Lyon");
    EXPECT_EQ(r.explic(), "C'est Paris.");
    EXPECT_EQ(r.bonneReponse(0), -1);
    EXPECT_EQ(r.bonneReponse(1), 0);
    EXPECT_EQ(r.theme(), 2);
    EXPECT_EQ(r.marquage(), 1);
    EXPECT_EQ(r.auteur(), "JD");
    EXPECT_EQ(r.fileMedia(), "cloche.wav");
    EXPECT_EQ(r.typeMedia(), 2);

    // Moving away and back reloads sheet 1 from disk, with the initials padded again.
    f.editor.showNextSheet();
    f.editor.showPreviousSheet();
    EXPECT_EQ(f.d().TextQuestion, "Quelle est la capitale ?");
    EXPECT_EQ(f.d().TextReponse[1], "Lyon");
    EXPECT_EQ(f.d().TextAuteur, "JD   ");
    EXPECT_EQ(f.d().Theme, 2);
}

TEST(EditorSheet, foreignValuesWithoutAControlAreKeptBySaving) {
    EditorFixture f;
    QuestionRecord r = makeRecord("Q", 11, 0, "", 14, "x.avi");
    f.open({r});
    // Theme 11 has no button, so Theme is -1. Type 14 shows no media frame. The save keeps both
    // stored values rather than replacing them.
    EXPECT_EQ(f.d().Theme, -1);
    EXPECT_FALSE(f.d().Frame4Visible);
    ASSERT_TRUE(f.editor.writeSheet());
    EXPECT_EQ(f.stored()[0].theme(), 11);
    EXPECT_EQ(f.stored()[0].typeMedia(), 14);
}

TEST(EditorSheet, selectingAnAnswerColoursItYellowAndTheOthersGreen) {
    EditorFixture f;
    f.open(themedRecords({0}));
    f.editor.rightAnswerFocused(1);
    EXPECT_EQ(f.d().TextReponseColour,
              (std::array<BoxColour, 3>{BoxColour::LightGreen, BoxColour::LightYellow, BoxColour::LightGreen}));
    f.editor.themeFocused(4);
    EXPECT_EQ(f.d().ThemeBold, (std::array<bool, 9>{false, false, false, false, true}));
}

// message is 0 for none, 1 for the missing-picture text and 2 for the refused-name text.
struct MediaCase {
    std::int16_t type;
    const char* file;
    bool frame4, command3;
    const char* caption;
    int message;  // 0 none, 1 missing picture, 2 unsafe name
};

class EditorSheetMedia : public ::testing::TestWithParam<MediaCase> {};

TEST_P(EditorSheetMedia, mediaAreaFollowsTheKind) {
    const MediaCase c = GetParam();
    EditorFixture f;
    // Only BASE/chat.jpg exists in the picture folder beside BASE.QZB.
    fs::create_directory(f.dir / "BASE");
    writeAll(f.dir / "BASE" / "chat.jpg", {1, 2, 3});
    f.open({makeRecord("avant", 0), makeRecord("Q", 0, 0, "", c.type, c.file)});
    // The media sheet is second, so it is loaded by a move.
    f.editor.showNextSheet();
    EXPECT_EQ(f.d().Frame4Visible, c.frame4);
    EXPECT_EQ(f.d().Command3Visible, c.command3);
    EXPECT_EQ(f.d().LabelFileMediaVisible, c.command3);
    if (c.command3) {
        EXPECT_EQ(f.d().Command3Caption, c.caption);
        EXPECT_EQ(f.d().LabelFileMedia, c.file);
    }
    EXPECT_EQ(f.s().FileMediaFiche, c.file);
    EXPECT_EQ(f.s().TypeMediaFiche, c.type);
    // The texts are loaded whatever happened to the picture.
    EXPECT_EQ(f.d().TextQuestion, "Q");
    if (c.message == 0) {
        EXPECT_TRUE(f.dialogs.messages.empty());
    }
    if (c.message == 1) {
        ASSERT_EQ(f.dialogs.messages.size(), 1u);
        EXPECT_EQ(f.dialogs.messages[0].text, "Impossible de trouver le fichier : " +
                                                  (fs::absolute(f.dir.path()) / "BASE" / c.file).string() +
                                                  " Le fichier a été déplacé ou effacé");
    }
    if (c.message == 2) {
        ASSERT_EQ(f.dialogs.messages.size(), 1u);
        EXPECT_NE(f.dialogs.messages[0].text.find("n'est pas un simple nom"), std::string::npos);
    }
    // Picture kinds 10 to 13 select size option type minus 10, so 12 selects 2.
    if (c.type >= 10 && c.type <= 13 && *c.file) {
        EXPECT_EQ(f.d().OptionImage, c.type - 10);
        ASSERT_FALSE(f.view.sizes.empty());
        EXPECT_EQ(f.view.sizes.back(), c.type - 10);
    }
    // Only type 12 shows its picture. Type 11 names an absent file, type 10 a refused name, and
    // every other case expects a clearing.
    const bool pictureShown = c.message == 0 && c.type == 12;
    EXPECT_EQ(f.view.pictures.back(), pictureShown ? "chat.jpg" : "");
}

// Kind 0 shows nothing. Sounds 2 and 3 get caption "U". Video 4 shows its name only. 12 shows
// chat.jpg, and 11 reports the absolute missing path. 10 refuses "../x.jpg". Kind 7, and kind 11
// with no name, show nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EditorSheetMedia,
    ::testing::Values(MediaCase{0, "", false, false, "", 0}, MediaCase{2, "cloche.wav", false, true, "U", 0},
                      MediaCase{3, "air.mp3", false, true, "U", 0},
                      // Video: the name only, no player and no message.
                      MediaCase{4, "film.avi", true, true, "µ", 0}, MediaCase{12, "chat.jpg", true, true, "µ", 0},
                      MediaCase{11, "absent.jpg", true, true, "µ", 1},
                      MediaCase{10, "../x.jpg", true, true, "µ", 2}, MediaCase{7, "chat.jpg", false, false, "", 0},
                      // A picture kind left without a name ("Aucun Fichier"): nothing to show or report.
                      MediaCase{11, "", false, false, "", 0}));

TEST(EditorSheet, aBankThatCannotBeOpenedReportsTheFailedSave) {
    EditorFixture f;
    // A folder named BASE.QZB cannot be opened as a bank. kLoadFailed is expected, and then
    // writeSheet returns false with kSaveFailed.
    fs::create_directory(f.dir / "BASE.QZB");
    f.editor.openAtStart();
    ASSERT_GE(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages.back().text, editortext::kLoadFailed);
    f.dialogs.messages.clear();
    EXPECT_FALSE(f.editor.writeSheet());
    EXPECT_EQ(f.messageTexts(), std::vector<std::string>{editortext::kSaveFailed});
}
