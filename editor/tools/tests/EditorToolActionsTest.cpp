// The tools' procedures on a real editor with recorded services.
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "EditorTexts.h"
#include "EditorToolActions.h"

using namespace vornel;
using namespace vornel::test;

namespace {

// Of the four sheets only the third (index 2) is marked. The tests below rely on that single mark:
// a marked transfer copies one sheet, and a mark search comes back to sheet 3.
std::vector<QuestionRecord> fourSheets() {
    auto rs = themedRecords({0, 0, 1, 2});
    rs[2].setMarquage(1);
    return rs;
}

}  // namespace

// A failed text search keeps the current sheet at 3 and shows one exclamation message titled with
// the program name.
TEST(EditorToolActions, searchReportsNothingFoundWithTheProgramNameAndKeepsTheSheet) {
    EditorFixture f;
    f.open(fourSheets());
    f.s().NumFiche = 3;
    EXPECT_EQ(searchSheet(f.editor, SearchMode::Text, "introuvable"), 3);
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text, "Pas d'occurrence trouvée!");
    EXPECT_EQ(f.dialogs.messages[0].title, editortext::kProgramName);
    EXPECT_EQ(f.dialogs.messages[0].icon, MsgIcon::Exclamation);

    EXPECT_EQ(searchSheet(f.editor, SearchMode::Mark, ""), 3);  // only itself, after the wrap
    // A number search moves to an existing sheet. Five is beyond the four sheets, so the sheet
    // stays 3 and the message names the number asked for.
    EXPECT_EQ(searchSheet(f.editor, SearchMode::Number, "4"), 4);
    EXPECT_EQ(searchSheet(f.editor, SearchMode::Number, "5"), 3);
    EXPECT_EQ(f.dialogs.messages.back().text, "La fiche numéro 5 n'existe pas!");
}

// readSheet loads sheet 2 into the display, and the edited question is then saved back. On an
// empty bank the save returns false and stores nothing.
TEST(EditorToolActions, searchButtonSavesTheSheetButNeverWritesIntoAnEmptyBank) {
    EditorFixture f;
    f.open(fourSheets());
    f.s().NumFiche = 2;
    f.editor.readSheet();
    f.d().TextQuestion = "Question modifiée";
    EXPECT_TRUE(saveSheetForTool(f.editor));
    // Sheet 2 is stored at index 1, because sheet numbers start at 1.
    EXPECT_EQ(f.stored()[1].question(), "Question modifiée");

    EditorFixture empty;
    empty.open({});
    EXPECT_FALSE(saveSheetForTool(empty.editor));
    EXPECT_TRUE(empty.stored().empty());
}

// Before opening the search window and before each search, the sheet shown
// is saved with the navigation's checks: a half-typed new question with no
// correct answer is refused with the same message and nothing is saved.
TEST(EditorToolActions, searchSavesTheSheetShownWithTheNavigationChecks) {
    EditorFixture f;
    f.open(fourSheets());
    // The new sheet has a question but no correct answer ticked, so the save is refused with the
    // check-answer message and the bank keeps its four records.
    f.editor.newSheet();
    f.d().TextQuestion = "À moitié tapée";
    EXPECT_FALSE(saveSheetBeforeSearch(f.editor));
    EXPECT_EQ(f.messageTexts(), std::vector<std::string>{editortext::kCheckAnswer});
    EXPECT_EQ(f.stored().size(), 4u);

    // Ticking the third answer lets the save through, and the new sheet becomes the fifth record.
    f.d().OptionBonneReponse = {false, false, true};
    EXPECT_TRUE(saveSheetBeforeSearch(f.editor));
    ASSERT_EQ(f.stored().size(), 5u);
    EXPECT_EQ(f.stored()[4].question(), "À moitié tapée");

    EditorFixture empty;
    empty.open({});
    EXPECT_TRUE(saveSheetBeforeSearch(empty.editor));  // nothing shown: the search may open
    EXPECT_TRUE(empty.dialogs.messages.empty());
    EXPECT_TRUE(empty.stored().empty());
}

TEST(EditorToolActions, transferShowsItsMessageWithTheProgramName) {
    EditorFixture f;
    f.open(fourSheets());
    // Transferring the marked sheets copies one sheet into AUTRE.QZB in the test folder.
    const TransferOutcome out = transferFromEditor(f.editor, "AUTRE.QZB", SheetSelection::Marked);
    EXPECT_EQ(out.copied, 1);
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    // The text is compared character for character, including the two spaces before the count.
    EXPECT_EQ(f.dialogs.messages[0].text, "Transfert de  1 questions effectué vers le fichier AUTRE.QZB");
    EXPECT_EQ(f.dialogs.messages[0].title, editortext::kProgramName);
    EXPECT_EQ(f.dialogs.messages[0].icon, MsgIcon::None);
    EXPECT_EQ(readBank(f.dir / "AUTRE.QZB").size(), 1u);
}

// The Yes queued in the recorded dialogs answers the printing's question. After printing, the
// sheet count is reset from the bank's length, 4, replacing the 9 set here.
TEST(EditorToolActions, printingTakesTheBankLengthAsTheSheetCountButKeepsANewSheet) {
    EditorFixture f;
    f.open(fourSheets());
    f.s().NbFiches = 9;  // whatever the editor held
    f.dialogs.answers.push_back(MsgResult::Yes);
    printFromEditor(f.editor, &f.printer);
    EXPECT_EQ(f.s().NbFiches, 4);
    EXPECT_EQ(f.d().TextNbFiche, "4");

    // A new sheet not saved yet is sheet 5 of 5: it stays reachable.
    f.editor.newSheet();
    ASSERT_EQ(f.s().NumFiche, 5);
    f.dialogs.answers.push_back(MsgResult::Yes);
    const PrintOutcome out = printFromEditor(f.editor, &f.printer);
    // printedSheets counts only the four stored records, while NbFiches stays 5 for the unsaved
    // sheet.
    EXPECT_EQ(out.printedSheets, 4);
    EXPECT_EQ(f.s().NbFiches, 5);
}

TEST(EditorToolActions, printingWithoutAPrinterSaysSo) {
    EditorFixture f;
    f.open(fourSheets());
    // A null printer makes both print paths report that nothing was printed, with one message
    // each; the first message mentions the printer.
    EXPECT_FALSE(printFromEditor(f.editor, nullptr).printed);
    EXPECT_FALSE(printFromTransferWindow(f.editor, nullptr, PrintVariant::Long, SheetSelection::All).printed);
    ASSERT_EQ(f.dialogs.messages.size(), 2u);
    EXPECT_NE(f.dialogs.messages[0].text.find("imprimante"), std::string::npos);
}

TEST(EditorToolActions, attachingAPictureShowsItAtItsOwnSizeInPlaceOfTheThemes) {
    EditorFixture f;
    f.open(fourSheets());
    // OptionImage starts at 2 so the attach can be seen resetting it to 0 (Origine, kind 10),
    // which beeps once.
    f.d().OptionImage = 2;
    attachToSheet(f.editor, attachMedia("chat.jpg", f.dir / "BASE", MediaList::Images, 0), true);
    EXPECT_EQ(f.s().FileMediaFiche, "chat.jpg");
    EXPECT_EQ(f.s().TypeMediaFiche, 10);
    EXPECT_EQ(f.d().OptionImage, 0);
    EXPECT_EQ(f.beeper.beeps, 1) << "selecting Origine beeps";
    // A picture hides Frame1 and the themes frame, and shows Frame4, Command3 captioned µ and the
    // file's name.
    EXPECT_FALSE(f.d().Frame1Visible);
    EXPECT_FALSE(f.d().FrameThemesVisible);
    EXPECT_TRUE(f.d().Frame4Visible);
    EXPECT_EQ(f.d().Command3Caption, "µ");
    EXPECT_TRUE(f.d().Command3Visible);
    EXPECT_TRUE(f.d().LabelFileMediaVisible);
    EXPECT_EQ(f.d().LabelFileMedia, "chat.jpg");
    EXPECT_TRUE(f.dialogs.messages.empty());

    // Saved with the sheet.
    f.editor.writeSheet();
    EXPECT_EQ(f.stored()[0].fileMedia(), "chat.jpg");
    EXPECT_EQ(f.stored()[0].typeMedia(), 10);
}

TEST(EditorToolActions, aPictureThatCannotBeLoadedIsReportedAndStillAttached) {
    EditorFixture f;
    f.open(fourSheets());
    // The false last argument stands for a picture that did not load. The error is shown, yet the
    // name and kind 10 stay attached. There is no beep because OptionImage was already 0.
    attachToSheet(f.editor, attachMedia("casse.jpg", f.dir / "BASE", MediaList::Images, 0), false);
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text, "Impossible de charger le fichier sélectionné!");
    EXPECT_EQ(f.dialogs.messages[0].title, "Erreur");
    EXPECT_EQ(f.dialogs.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(f.s().FileMediaFiche, "casse.jpg");
    EXPECT_EQ(f.s().TypeMediaFiche, 10);
    EXPECT_EQ(f.beeper.beeps, 0) << "Origine was selected already";
}

TEST(EditorToolActions, attachingASoundShowsTheThemesAndTheSpeaker) {
    EditorFixture f;
    f.open(fourSheets());
    // Frame1 is hidden first so the sound attach can be seen showing it again; a .wav gives kind 2
    // and the speaker caption U.
    f.d().Frame1Visible = false;
    attachToSheet(f.editor, attachMedia("cloche.wav", f.dir / "BASE", MediaList::Sounds, 0), true);
    EXPECT_EQ(f.s().FileMediaFiche, "cloche.wav");
    EXPECT_EQ(f.s().TypeMediaFiche, 2);
    EXPECT_TRUE(f.d().Frame1Visible);
    EXPECT_FALSE(f.d().Frame4Visible);
    EXPECT_EQ(f.d().Command3Caption, "U");
    EXPECT_EQ(f.d().LabelFileMedia, "cloche.wav");
}

TEST(EditorToolActions, noFileBlanksTheNameKeepsTheKindAndHidesTheMediaControls) {
    EditorFixture f;
    auto rs = fourSheets();
    // Sheet 1 gets a picture of kind 12, so removing the media can be seen clearing the name while
    // keeping the kind.
    rs[0].setFileMedia("chat.jpg");
    rs[0].setTypeMedia(12);
    f.open(rs);
    toggleRightPanel(f.editor);  // the picture in place of the themes
    removeSheetMedia(f.editor);
    EXPECT_TRUE(f.d().Frame1Visible);
    EXPECT_EQ(f.d().Command7Caption, "&Voir l'image");
    EXPECT_EQ(f.s().FileMediaFiche, "");
    EXPECT_EQ(f.s().TypeMediaFiche, 12);
    EXPECT_FALSE(f.d().Frame4Visible);
    EXPECT_FALSE(f.d().Command3Visible);
    EXPECT_FALSE(f.d().LabelMediaVisible);
    EXPECT_FALSE(f.d().LabelFileMediaVisible);
}

TEST(EditorToolActions, pictureSizeOptionsSetTheKindAndOnlyOrigineBeeps) {
    EditorFixture f;
    f.open(fourSheets());
    // Option 2 gives kind 12 (10 plus the option) without a beep. Option 0 gives 10 and beeps.
    pictureSizeClicked(f.editor, 2);
    EXPECT_EQ(f.s().TypeMediaFiche, 12);
    EXPECT_EQ(f.d().OptionImage, 2);
    EXPECT_EQ(f.beeper.beeps, 0);
    pictureSizeClicked(f.editor, 0);
    EXPECT_EQ(f.s().TypeMediaFiche, 10);
    EXPECT_EQ(f.beeper.beeps, 1);
}

TEST(EditorToolActions, command7PressedTwiceReturnsToTheThemes) {
    EditorFixture f;
    f.open(fourSheets());
    // Each press swaps Frame1's visibility and the caption, so two presses restore the start.
    toggleRightPanel(f.editor);
    EXPECT_FALSE(f.d().Frame1Visible);
    EXPECT_EQ(f.d().Command7Caption, "&Voir les thèmes");
    toggleRightPanel(f.editor);
    EXPECT_TRUE(f.d().Frame1Visible);
    EXPECT_EQ(f.d().Command7Caption, "&Voir l'image");
}

TEST(EditorToolActions, command3PlaysTheMediaOfTheBankFolderWithoutWaiting) {
    EditorFixture f;
    f.open(fourSheets());
    // The folder is created so that the played file's parent can be checked to be BASE under the
    // test folder.
    std::filesystem::create_directory(f.dir / "BASE");
    f.s().FileMediaFiche = "la440.wav";
    playSheetMedia(f.editor);
    ASSERT_EQ(f.sound.calls.size(), 1u);
    EXPECT_EQ(std::filesystem::path(f.sound.calls[0].file).filename(), "la440.wav");
    EXPECT_EQ(std::filesystem::path(f.sound.calls[0].file).parent_path().filename(), "BASE");
    EXPECT_FALSE(f.sound.calls[0].wait);

    // A stored name with folder parts is refused: the player is not called, and one message quotes
    // the name.
    f.s().FileMediaFiche = "../../x.wav";
    playSheetMedia(f.editor);
    EXPECT_EQ(f.sound.calls.size(), 1u) << "a path is never played";
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_NE(f.dialogs.messages[0].text.find("../../x.wav"), std::string::npos);

    // An empty name plays nothing.
    f.s().FileMediaFiche = "";
    playSheetMedia(f.editor);
    EXPECT_EQ(f.sound.calls.size(), 1u);
}
