// New questions, deletes and the reorder at the end.
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "EditorTexts.h"

using namespace vornel;
using namespace vornel::test;
namespace fs = std::filesystem;

using Strings = std::vector<std::string>;

// Deleting sheet 3 of 5 shifts the later records down. NumFiche stays 3 and now shows Q4, and no
// working file is left behind.
TEST(EditorDelete, middleSheetClosesTheGapAndShowsTheNextOne) {
    EditorFixture f;
    f.open(themedRecords({0, 0, 0, 0, 0}));
    f.s().NumFiche = 3;
    f.editor.readSheet();
    f.editor.deleteSheet();
    EXPECT_EQ(questions(f.stored()), (Strings{"Q1", "Q2", "Q4", "Q5"}));
    EXPECT_EQ(f.s().NumFiche, 3);
    EXPECT_EQ(f.d().TextQuestion, "Q4");
    EXPECT_EQ(f.d().TextNbFiche, "4");
    EXPECT_EQ(f.d().LabelTotal, "4");
    // Every question is in theme 0, so its count equals the total.
    EXPECT_EQ(f.d().LabelTheme[0], "4");
    EXPECT_FALSE(fs::exists(f.dir / "BASE.TMP"));
}

// "Supprimer" asks first, Non by default, naming the sheet and its first
// words; Non keeps everything.
TEST(EditorDelete, asksFirstAndNonKeepsTheSheet) {
    EditorFixture f;
    auto rs = themedRecords({0, 0, 0});
    rs[1].setQuestion("Quel fleuve traverse la ville de Lyon avant de rejoindre la Saône au confluent, "
                      "au sud de la presqu'île ?");
    f.open(rs);
    f.s().NumFiche = 2;
    f.editor.readSheet();
    // The queued answer is taken by the confirmation dialog.
    f.dialogs.answers.push_back(MsgResult::No);
    f.editor.deleteSheet();
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    const auto& ask = f.dialogs.messages[0];
    // The long question is cut after a word and closed with "...". The question number and the
    // quote are separated by \r\r.
    EXPECT_EQ(ask.text, "Supprimer définitivement la question 2 ?\r\r« Quel fleuve traverse la ville de Lyon "
                        "avant de rejoindre la Saône au confluent... »");
    EXPECT_EQ(ask.title, editortext::kProgramName);
    EXPECT_EQ(ask.buttons, MsgButtons::YesNo);
    EXPECT_EQ(ask.defaultButton, MsgResult::No);
    EXPECT_EQ(f.stored().size(), 3u);
    EXPECT_EQ(f.s().NbFiches, 3);
    // With No, the display still matches stored sheet 2.
    EXPECT_EQ(f.d().TextQuestion, f.stored()[1].question());

    f.dialogs.answers.push_back(MsgResult::Yes);
    f.editor.deleteSheet();
    EXPECT_EQ(f.stored().size(), 2u);
}

// questionOpening trims spaces and keeps text that fits. Otherwise it cuts at the last word that
// fits, drops a trailing comma, as in "Paris, Lyon...", and adds "...". A single over-long word is
// cut hard, as in "Anticonsti". The accented case fits 15 letters under a limit of 16, so the
// limit counts letters, not UTF-8 bytes.
TEST(EditorDelete, questionOpeningCutsAtAWord) {
    EXPECT_EQ(questionOpening("  Court ?  ", 20), "Court ?");
    EXPECT_EQ(questionOpening("Élève énergique écrivant", 16), "Élève énergique...");
    EXPECT_EQ(questionOpening("Anticonstitutionnellement", 10), "Anticonsti...");
    EXPECT_EQ(questionOpening("Paris, Lyon, Marseille", 12), "Paris, Lyon...");
    EXPECT_EQ(questionOpening("", 10), "");
}

TEST(EditorDelete, lastSheetShowsTheNewLast) {
    EditorFixture f;
    f.open(themedRecords({0, 0, 0, 0, 0}));
    f.editor.showLastSheet();
    f.editor.deleteSheet();
    EXPECT_EQ(questions(f.stored()), (Strings{"Q1", "Q2", "Q3", "Q4"}));
    EXPECT_EQ(f.s().NumFiche, 4);
    EXPECT_EQ(f.d().TextQuestion, "Q4");
    EXPECT_EQ(f.d().TextNbFiche, "4");
}

TEST(EditorDelete, leftoverWorkingFileIsReplaced) {
    EditorFixture f;
    f.open(themedRecords({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // A leftover lowercase base.tmp holding 50 records must not leak into the result. Deleting
    // sheet 1 of 10 leaves 9 records starting at Q2.
    writeBank(f.dir / "base.tmp", std::vector<QuestionRecord>(50, makeRecord("ancien")));
    f.editor.deleteSheet();
    EXPECT_EQ(f.stored().size(), 9u);
    EXPECT_EQ(f.stored()[0].question(), "Q2");
}

// A bank with a single question refuses deletion with a beep.
TEST(EditorDelete, theLastQuestionOfABankCannotBeDeleted) {
    EditorFixture f;
    f.open(themedRecords({0}));
    f.editor.deleteSheet();
    EXPECT_EQ(f.beeper.beeps, 1);
    EXPECT_EQ(f.stored().size(), 1u);
}

TEST(EditorNew, onAnEmptyBankShowsABlankSheetWithoutSaving) {
    EditorFixture f;
    nameThemes(f.dir / "BASE.prm", {"Sport"});
    // No bank file is written first. The later file_size check expects openAtStart to leave an
    // empty bank file in place.
    f.editor.openAtStart();
    f.editor.newSheet();
    EXPECT_EQ(f.s().NumFiche, 1);
    EXPECT_EQ(f.s().NbFiches, 1);
    EXPECT_EQ(f.d().TextNbFiche, "1");
    EXPECT_EQ(f.d().TextAffNumero, "1");
    EXPECT_TRUE(f.d().sheetBoxesVisible);
    EXPECT_TRUE(f.d().navigationEnabled);
    EXPECT_EQ(f.view.focus, 1);
    EXPECT_EQ(fs::file_size(f.bankFile()), 0u);

    // Filled and saved by the next move: the bank's first question.
    f.d().TextQuestion = "Première ?";
    f.d().OptionBonneReponse = {true, false, false};
    // Quitting saves the filled blank sheet as record 1.
    f.editor.quit();
    EXPECT_EQ(questions(f.stored()), Strings{"Première ?"});
}

// Four theme names make theme 3 selectable. newSheet stores sheet 1 with theme 3 and opens blank
// sheet 3. It keeps the theme, initials and marking but clears the media, and the file stays at 2
// records until the next save.
TEST(EditorNew, onAValidSheetSavesItAndKeepsThemeAndInitials) {
    EditorFixture f;
    f.open(themedRecords({0, 1}), {"a", "b", "c", "d"});
    f.d().Theme = 3;
    f.d().TextAuteur = "AB";
    f.d().CheckMarquage = true;
    f.s().FileMediaFiche = "x.wav";
    f.s().TypeMediaFiche = 2;
    f.editor.newSheet();
    EXPECT_EQ(f.stored()[0].theme(), 3);
    EXPECT_EQ(f.s().NumFiche, 3);
    EXPECT_EQ(f.d().TextNbFiche, "3");
    EXPECT_EQ(f.d().TextAffNumero, "3");
    EXPECT_EQ(f.d().TextQuestion, "");
    EXPECT_EQ(f.d().TextReponse, (std::array<std::string, 3>{}));
    EXPECT_EQ(f.d().OptionBonneReponse, (std::array<bool, 3>{}));
    EXPECT_EQ(f.d().Theme, 3);
    EXPECT_EQ(f.d().TextAuteur, "AB");
    EXPECT_TRUE(f.d().CheckMarquage);
    EXPECT_EQ(f.s().TypeMediaFiche, 0);
    EXPECT_EQ(f.s().FileMediaFiche, "");
    EXPECT_FALSE(f.d().Frame4Visible);
    EXPECT_EQ(f.stored().size(), 2u);

    // The new sheet is stored by the next save.
    f.d().TextQuestion = "Nouvelle";
    f.d().OptionBonneReponse = {false, true, false};
    // The move first saves the new sheet as record 3.
    f.editor.showPreviousSheet();
    ASSERT_EQ(f.stored().size(), 3u);
    EXPECT_EQ(f.stored()[2].question(), "Nouvelle");
    EXPECT_EQ(f.stored()[2].theme(), 3);
    EXPECT_EQ(f.stored()[2].auteur(), "AB");
}

TEST(EditorNew, refusals) {
    {
        EditorFixture f;  // no theme named
        // An empty name list writes no catalogue, so kNoTheme is shown.
        f.open(themedRecords({0}), {});
        f.editor.newSheet();
        EXPECT_EQ(f.messageTexts(), Strings{editortext::kNoTheme});
        EXPECT_EQ(f.s().NbFiches, 1);
    }
    {
        EditorFixture f;  // no correct answer
        f.open(themedRecords({0}));
        f.d().OptionBonneReponse = {};
        f.editor.newSheet();
        EXPECT_EQ(f.messageTexts(), Strings{editortext::kCheckAnswerNew});
        EXPECT_EQ(f.s().NbFiches, 1);
        EXPECT_EQ(f.s().NumFiche, 1);
    }
}

// The unanswered new sheet is reported and not stored, yet the program still ends. The bank is
// still reordered by theme, giving Q2 then Q1.
TEST(EditorNew, followedByQuitterWithoutAnswerKeepsTheBankAsItWas) {
    EditorFixture f;
    f.open(themedRecords({1, 0}));
    f.editor.newSheet();
    f.d().TextQuestion = "jamais enregistrée";
    f.editor.quit();
    EXPECT_EQ(f.messageTexts(), Strings{editortext::kCheckAnswer});
    EXPECT_EQ(questions(f.stored()), (Strings{"Q2", "Q1"}));
    EXPECT_EQ(f.view.ends, 1);
}

// Deleting the unsaved blank sheet drops it without touching the file and shows stored sheet 3.
TEST(EditorNew, followedBySupprimerDiscardsTheBlankSheet) {
    EditorFixture f;
    f.open(themedRecords({0, 0, 0}));
    f.editor.newSheet();
    EXPECT_EQ(f.s().NbFiches, 4);
    f.editor.deleteSheet();
    EXPECT_EQ(f.s().NbFiches, 3);
    EXPECT_EQ(f.s().NumFiche, 3);
    EXPECT_EQ(f.d().TextQuestion, "Q3");
    EXPECT_EQ(questions(f.stored()), (Strings{"Q1", "Q2", "Q3"}));
}

// Themes 2, 0, 1, 0 become Q2 and Q4 (theme 0), then Q3, then Q1. base.tmp is left equal to the
// bank.
TEST(EditorReorder, quitterGroupsByThemeKeepingOrderAndLeavesTheWorkingFile) {
    EditorFixture f;
    f.open(themedRecords({2, 0, 1, 0}));
    f.editor.quit();
    EXPECT_EQ(questions(f.stored()), (Strings{"Q2", "Q4", "Q3", "Q1"}));
    EXPECT_EQ(readAll(f.dir / "base.tmp"), readAll(f.bankFile()));
    EXPECT_TRUE(f.editor.ended());
}

// Themes 0 to 8 come first by theme. Themes 9 and 200 follow in file order, giving Q1, Q3, Q5.
TEST(EditorReorder, themesOutsideTheNineAreKeptAfterTheme8InTheirOrder) {
    EditorFixture f;
    f.open(themedRecords({200, 8, 9, 0, 200}));
    f.editor.quit();
    EXPECT_EQ(questions(f.stored()), (Strings{"Q4", "Q2", "Q1", "Q3", "Q5"}));
}

// The edited sheet 1 has theme 1, so after the save and reorder it follows Q2.
TEST(EditorReorder, closingTheWindowSavesTheSheetFirst) {
    EditorFixture f;
    f.open(themedRecords({1, 0}));
    f.d().TextQuestion = "modifiée";
    f.editor.onWindowClosed();
    EXPECT_EQ(questions(f.stored()), (Strings{"Q2", "modifiée"}));
}
