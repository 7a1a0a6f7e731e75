// Moving through the bank: refusals, the correct-answer check, the jump
// back one theme.
#include <gtest/gtest.h>

#include <functional>

#include "EditorTestSupport.h"
#include "EditorTexts.h"

using namespace vornel;
using namespace vornel::test;
namespace fs = std::filesystem;

namespace {
using Click = void (Editor::*)();
// One navigation method and the sheet at which it must refuse. The name becomes the test suffix.
struct Refusal {
    const char* name;
    Click click;
    int sheet;
};
}  // namespace

class EditorNavigationRefusal : public ::testing::TestWithParam<Refusal> {};

// At sheet 1 (Precedent, Premier) or sheet 3 of 3 (Suivant, Dernier), the refusal is only a beep.
// The edited text stays unsaved, so the refusal comes before any save.
TEST_P(EditorNavigationRefusal, beepsWithoutSavingOrMoving) {
    const Refusal c = GetParam();
    EditorFixture f;
    f.open(themedRecords({0, 1, 2}));
    const auto before = readAll(f.bankFile());
    f.s().NumFiche = c.sheet;
    f.editor.readSheet();
    f.d().TextQuestion = "modifiée";
    (f.editor.*c.click)();
    EXPECT_EQ(f.beeper.beeps, 1);
    EXPECT_EQ(f.s().NumFiche, c.sheet);
    EXPECT_EQ(f.d().TextQuestion, "modifiée");
    EXPECT_EQ(readAll(f.bankFile()), before);
    EXPECT_TRUE(f.dialogs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Ends, EditorNavigationRefusal,
                         ::testing::Values(Refusal{"Precedent", &Editor::showPreviousSheet, 1},
                                           Refusal{"Premier", &Editor::showFirstSheet, 1},
                                           Refusal{"Suivant", &Editor::showNextSheet, 3},
                                           Refusal{"Dernier", &Editor::showLastSheet, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sheet 2 is used so that no move is refused at an end before the answer check runs. With no
// correct answer chosen, every move shows kCheckAnswer under the program title, with no beep, no
// write and no move.
TEST(EditorNavigation, failedCorrectAnswerCheckShowsTheMessageAndNeitherSavesNorMoves) {
    for (Click click : {&Editor::showNextSheet, &Editor::showLastSheet, &Editor::showPreviousSheet,
                        &Editor::showFirstSheet}) {
        EditorFixture f;
        f.open(themedRecords({0, 0, 0}));
        f.s().NumFiche = 2;
        f.editor.readSheet();
        const auto before = readAll(f.bankFile());
        f.d().OptionBonneReponse = {false, false, false};
        f.d().TextReponse[0] = "tapé";
        (f.editor.*click)();
        EXPECT_EQ(f.messageTexts(), std::vector<std::string>{editortext::kCheckAnswer});
        EXPECT_EQ(f.dialogs.messages[0].title, editortext::kProgramName);
        EXPECT_EQ(f.s().NumFiche, 2);
        EXPECT_EQ(readAll(f.bankFile()), before);
        EXPECT_EQ(f.beeper.beeps, 0);
    }
}

TEST(EditorNavigation, movesSaveTheSheetFirst) {
    EditorFixture f;
    f.open(themedRecords({0, 0, 0, 0}));
    f.d().OptionBonneReponse = {false, false, true};
    f.editor.rightAnswerFocused(2);
    f.editor.showNextSheet();
    EXPECT_EQ(f.s().NumFiche, 2);
    EXPECT_EQ(f.stored()[0].correctAnswer(), 2);
    f.editor.showLastSheet();
    EXPECT_EQ(f.s().NumFiche, 4);
    f.editor.showPreviousSheet();
    EXPECT_EQ(f.s().NumFiche, 3);
    // Setting NumFiche and calling readSheet loads a sheet directly, without the save that moves
    // make.
    f.s().NumFiche = 1;
    f.editor.readSheet();
    EXPECT_EQ(f.d().OptionBonneReponse, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(f.d().TextReponseColour[2], BoxColour::LightYellow);
}

// From sheets of theme 2 (5 and 6), Premier lands on sheet 3, the first of theme 1. From sheets of
// themes 0 and 1 the walk reaches the start and lands on sheet 2, not sheet 1.
TEST(EditorNavigation, jumpBackOneThemeOnAGroupedBank) {
    // Themes 0, 0, 1, 1, 2, 2: from sheet n, Premier lands on `expected`.
    const std::vector<std::pair<int, int>> cases{{6, 3}, {5, 3}, {4, 2}, {3, 2}, {2, 2}};
    for (const auto& [from, expected] : cases) {
        EditorFixture f;
        f.open(themedRecords({0, 0, 1, 1, 2, 2}));
        f.s().NumFiche = from;
        f.editor.readSheet();
        f.editor.showFirstSheet();
        EXPECT_EQ(f.s().NumFiche, expected) << "from " << from;
        EXPECT_EQ(f.d().TextQuestion, "Q" + std::to_string(expected));
    }
}

TEST(EditorNavigation, jumpBackUsesTheThemeJustSaved) {
    EditorFixture f;
    f.open(themedRecords({0, 0, 1, 1, 2, 2}));
    f.s().NumFiche = 4;
    f.editor.readSheet();
    // The save comes first, so the jump starts from theme 2 and stops at sheet 3 rather than going
    // into theme 0.
    f.d().Theme = 2;  // sheet 4 moved to theme 2: back to the first of theme 1
    f.editor.showFirstSheet();
    EXPECT_EQ(f.s().NumFiche, 3);
    EXPECT_EQ(f.stored()[3].theme(), 2);
}

TEST(EditorNavigation, jumpBackShowsTheMissingPictureMessageOncePerSheetPassed) {
    EditorFixture f;
    // The pictures a.jpg and b.jpg are never created in the folder, so each load of sheet 2 or 3
    // reports a missing file.
    std::vector<QuestionRecord> rs{makeRecord("Q1", 0), makeRecord("Q2", 1, 0, "", 10, "a.jpg"),
                                   makeRecord("Q3", 1, 0, "", 10, "b.jpg"), makeRecord("Q4", 2)};
    f.open(rs);
    f.s().NumFiche = 4;
    f.editor.readSheet();
    f.editor.showFirstSheet();
    // Sheets 4, 3, 2, 1 are loaded, then sheet 2 again.
    EXPECT_EQ(f.s().NumFiche, 2);
    // b.jpg is reported at sheet 3, and a.jpg at sheet 2 both while passing and again on landing,
    // which makes three messages.
    ASSERT_EQ(f.dialogs.messages.size(), 3u);
    EXPECT_NE(f.dialogs.messages[0].text.find("b.jpg"), std::string::npos);
    EXPECT_NE(f.dialogs.messages[1].text.find("a.jpg"), std::string::npos);
    EXPECT_NE(f.dialogs.messages[2].text.find("a.jpg"), std::string::npos);
}
