/*
 * Runs the tool buttons' work on the editor's state and display fields without drawing anything;
 * the callers redraw afterwards. Searching, transferring and printing go through helpers that take
 * the program folder and the bank name NomFichier, and the outcomes are turned into messages
 * through the editor's dialogs. The print paths write the bank length they learn back into
 * NbFiches. The media procedures keep FileMediaFiche, TypeMediaFiche and the panel flags
 * consistent: either the picture frame or the theme choice is shown.
 */
#include "EditorToolActions.h"

#include <algorithm>

#include "EditorTexts.h"
#include "QuestionBank.h"

namespace vornel {

std::string programTitle() { return editortext::kProgramName; }

bool saveSheetForTool(Editor& editor) {
    const EditorState& s = editor.state();
    // Only a sheet numbered 1 to NbFiches is written; any other number returns false with nothing
    // saved.
    if (s.NumFiche < 1 || s.NumFiche > s.NbFiches) return false;
    return editor.writeSheet();
}

bool saveSheetBeforeSearch(Editor& editor) {
    const EditorState& s = editor.state();
    if (s.NumFiche < 1 || s.NumFiche > s.NbFiches) return true;  // nothing shown to save
    // A sheet without a correct answer is refused after the reminder, so the caller must not go on
    // to search.
    if (!editor.correctAnswerSelected()) {
        editor.services().dialogs.message(editortext::kCheckAnswer, programTitle());
        return false;
    }
    return editor.writeSheet();
}

int searchSheet(Editor& editor, SearchMode mode, std::string_view value) {
    const EditorState& s = editor.state();
    const QuestionBank* bank = editor.bank();
    // findNextSheet reads records through this lambda. Without an open bank every read gives an
    // empty record, so nothing can match.
    const auto found = findNextSheet(mode, value, s.NumFiche, s.NbFiches, [bank](std::int64_t n) {
        return bank ? readRecord(*bank, n) : QuestionRecord{};
    });
    if (!found) {
        editor.services().dialogs.message(searchFailedMessage(mode, value), programTitle(), MsgButtons::Ok,
                                          MsgIcon::Exclamation);
        // When nothing is found, the current sheet number comes back unchanged so that the caller
        // can redraw without moving.
        return s.NumFiche;
    }
    // Sheets past the 16-bit limit cannot be shown.
    return static_cast<int>(std::min<std::int64_t>(*found, kMaxSheetNumber));
}

TransferOutcome transferFromEditor(Editor& editor, std::string_view destinationName,
                                   SheetSelection selection) {
    const TransferOutcome out =
        runTransfer(editor.programFolder(), editor.state().NomFichier, destinationName, selection);
    // The outcome's own title is used when it has one; otherwise the program name is used.
    editor.services().dialogs.message(out.message, out.title.empty() ? programTitle() : out.title,
                                      MsgButtons::Ok, out.exclamation ? MsgIcon::Exclamation : MsgIcon::None);
    return out;
}

namespace {

bool havePrinter(Editor& editor, Printer* printer) {
    if (printer) return true;
    editor.services().dialogs.message("Aucune imprimante n'est disponible : l'impression est impossible.",
                                      kPrintDoneTitle, MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

// Printing takes the bank's length as the number of sheets; a new sheet not
// yet saved (just after the last record) keeps its place.
void storeSheetCount(Editor& editor, const PrintOutcome& out) {
    // A zero count with nothing printed carries no news about the bank, so NbFiches is left as it
    // was.
    if (out.sheetCount == 0 && !out.printed) return;
    EditorState& s = editor.state();
    // The count is capped at INT32_MAX and then raised to at least NumFiche. For example, a bank
    // of 5 printed while new sheet 6 is shown gives NbFiches 6.
    s.NbFiches = static_cast<int>(
        std::max<std::int64_t>(std::min<std::int64_t>(out.sheetCount, INT32_MAX), s.NumFiche));
    editor.display().TextNbFiche = std::to_string(s.NbFiches);
}

}  // namespace

PrintOutcome printFromEditor(Editor& editor, Printer* printer) {
    if (!havePrinter(editor, printer)) return {};
    const PrintOutcome out = printQuestions(*printer, editor.services().dialogs, editor.programFolder(),
                                            editor.state().NomFichier);
    storeSheetCount(editor, out);
    return out;
}

PrintOutcome printFromTransferWindow(Editor& editor, Printer* printer, PrintVariant variant,
                                     SheetSelection selection) {
    // This path passes the beeper as well as the dialogs to printSelection, unlike the editor's
    // own print.
    if (!havePrinter(editor, printer)) return {};
    Services& sv = editor.services();
    const PrintOutcome out = printSelection(*printer, sv.dialogs, sv.beeper, editor.programFolder(),
                                            editor.state().NomFichier, variant, selection);
    storeSheetCount(editor, out);
    return out;
}

void attachToSheet(Editor& editor, const AttachOutcome& attach, bool pictureShown) {
    EditorState& s = editor.state();
    EditorDisplay& d = editor.display();
    s.FileMediaFiche = attach.mediaName;
    d.FrameThemesVisible = false;
    // A picture hides the theme choice and shows the size frame. The play button shows the picture
    // symbol, and Command7 offers to go back to the themes.
    if (attach.picture) {
        d.Frame1Visible = false;
        d.Frame4Visible = true;
        d.Command3Caption = kPictureSymbol;
        d.Command7Caption = kShowThemes;  // the picture is what the panel shows now
        if (!pictureShown)
            editor.services().dialogs.message(kPictureLoadFailed, kErrorTitle, MsgButtons::Ok,
                                              MsgIcon::Exclamation);
        s.TypeMediaFiche = attach.mediaKind;
        // When another size was chosen, this resets it to the original size. That call overwrites
        // the kind just stored with the size kind for option 0 and beeps. The kind is stored first
        // so that a sheet at option 0 already keeps attach.mediaKind.
        if (d.OptionImage != 0) pictureSizeClicked(editor, 0);
        d.OptionImage = 0;
    } else {
        d.Frame4Visible = false;
        d.Frame1Visible = true;
        d.Command3Caption = kSoundSymbol;
        d.Command7Caption = kShowPicture;
        s.TypeMediaFiche = attach.mediaKind;
    }
    // The media just attached can be played and its name is shown.
    d.Command3Visible = true;
    d.LabelMediaVisible = true;
    d.LabelFileMediaVisible = true;
    d.LabelFileMedia = attach.label;
}

void removeSheetMedia(Editor& editor) {
    EditorDisplay& d = editor.display();
    editor.state().FileMediaFiche.clear();
    // With no picture left, the panel shows the theme choice again.
    d.Frame1Visible = !d.FrameThemesVisible;
    d.Command7Caption = kShowPicture;
    d.Frame4Visible = false;
    d.Command3Visible = false;
    d.LabelMediaVisible = false;
    d.LabelFileMediaVisible = false;
    d.LabelFileMedia.clear();
}

void pictureSizeClicked(Editor& editor, int option) {
    // Only the four size options 0 to 3 are taken; anything else changes nothing.
    if (option < 0 || option > 3) return;
    editor.state().TypeMediaFiche = pictureSizeKind(option);
    editor.display().OptionImage = option;
    if (option == 0) editor.services().beeper.beep();
}

void toggleRightPanel(Editor& editor) {
    EditorDisplay& d = editor.display();
    // The current caption of Command7 decides which panel comes next, so the caption is the only
    // record of the panel state.
    const PanelSwitch p = switchPanel(d.Command7Caption);
    d.Frame1Visible = p.themesVisible;
    d.Command7Caption = p.caption;
}

void playSheetMedia(Editor& editor) {
    const std::string& name = editor.state().FileMediaFiche;
    const SheetMediaPath p = sheetMediaPath(editor.mediaFolder(), name);
    // A refusal (for example, a name the media folder cannot hold) is reported and nothing plays.
    // With neither a refusal nor a path, nothing happens at all.
    if (!p.refusal.empty()) {
        editor.services().dialogs.message(p.refusal, programTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    if (p.path) editor.services().sound.play(p.path->string(), false);
}

}  // namespace vornel
