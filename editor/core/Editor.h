#pragma once
// The question editor's procedures on plain state: opening a bank, the
// sheet (readSheet/writeSheet), navigation, new/delete/reorder and the theme editor.
// EditorWindow forwards its events here and draws display() afterwards.

#include <filesystem>
#include <memory>
#include <string>

#include "EditorState.h"
#include "EditorView.h"
#include "BankLock.h"
#include "Platform.h"
#include "QuestionBank.h"
#include "QuestionRecord.h"
#include "ThemeCatalogue.h"

namespace vornel {

// The first words of a question: at most `maxChars` characters, cut at a
// space, followed by "…" when cut.
std::string questionOpening(const std::string& question, std::size_t maxChars);

class Editor {
public:
    // `programFolder` holds the banks, their catalogues and media folders
    // (the working directory in the real program).
    Editor(Services& services, EditorView& view, std::filesystem::path programFolder = ".");
    ~Editor();

    EditorState& state() { return m_state; }
    const EditorState& state() const { return m_state; }
    EditorDisplay& display() { return m_display; }
    const EditorDisplay& display() const { return m_display; }
    Services& services() { return m_services; }
    const std::filesystem::path& programFolder() const { return m_folder; }

    // The open bank (null when it could not be opened).
    QuestionBank* bank() { return m_bank.get(); }
    // Program folder + trimmed NomFichier.
    std::filesystem::path bankPath() const;
    // Program folder + the bank name without its last four characters.
    std::filesystem::path mediaFolder() const;
    // Program folder + the catalogue's name.
    std::filesystem::path cataloguePath() const;
    const ThemeCatalogue& catalogue() const { return m_catalogue; }

    // Start-up and bank switching. Opens `bankName` (relative to the program
    // folder: the bank the game was playing when it launched the editor), or
    // BASE.QZB when none is given.
    void openAtStart(const std::string& bankName = {});
    // Opens the bank named by NomFichier and brings the window up to date;
    // false when the bank could not be opened.
    bool openNamedBank();
    void chooseBank();
    // The bank chooser's hand-over: a bank chosen with "&Ouvrir", or a new
    // bank (its media folder already created by the chooser). False when
    // the bank could not be loaded (the chooser then tells the user).
    bool openChosenBank(const std::string& name);
    // After the bank was changed on disk by another procedure (an import):
    // reopens it, counts its questions and themes again, reads the theme
    // names and shows sheet `number` (kept within the bank), without the
    // messages of an opening.
    void reloadBank(int number);
    void quit();
    void onWindowClosed();
    void closeFiles();
    bool ended() const { return m_ended; }

    // The sheet.
    void readSheet();
    // Saves the sheet into record NumFiche; false (after a message) when
    // the write failed.
    bool writeSheet();
    // The media part of readSheet (step 4) on FileMediaFiche/TypeMediaFiche.
    void showMedia();
    // Counts the bank's questions per theme again (after the bank changed
    // behind the editor's back, by a transfer into it).
    void recountThemes();
    // The open bank's number of sheets, shown, and the navigation enabled when there is one.
    void takeRecordCount();
    // At least one correct answer selected.
    bool correctAnswerSelected() const;
    void showFirstSheet();
    void showPreviousSheet();
    void showNextSheet();
    void showLastSheet();
    // Makes answer i (0-2) the right one: its box turns green, the others
    // keep the colour of the other boxes.
    void chooseRightAnswer(int i);
    void themeFocused(int i);
    void tidyAuthor();
    // The author's initials typed into TextAuteur: once not blank they are
    // remembered (vorneleditor.ini) and the reminder is not shown again.
    void authorTyped(const std::string& text);
    const std::string& rememberedInitials() const { return m_initials; }
    // The number typed into TextAffNumero and Enter: that sheet, after the
    // shown one is saved; a message for an empty or unknown number.
    void goToTypedNumber(const std::string& typed);

    // New, delete, reorder.
    void newSheet();
    // Asks first (Oui/Non, Non by default); deletes the sheet on Oui.
    void deleteSheet();
    // Reorders the bank by theme and ends the program.
    void sortByTheme();

    // Themes.
    void readThemeNames();
    void editThemeNames();  // "&Editer les thèmes": the theme editor in place of the theme choice
    void saveThemeNames();  // "&OK" of the theme editor: saves the names
    void cancelThemeNames();  // "&Annuler" of the theme editor: leaves the names as they were
    // Sets the text of ThemeEdit (i) as typing does: when it changes,
    // themeNameChanged (i) runs.
    void setThemeEditText(int i, const std::string& text);
    void themeNameChanged(int i);
    void tidyThemeName(int i);

private:
    bool openBankFile();
    // Before a write: true when the bank on disk is the one this editor
    // read, or when only other sheets changed (an import added questions):
    // then the bank is read again and the write goes into it. False, with
    // the sheet read again as it now is on disk and a message, when another
    // program changed this sheet too: nothing is overwritten.
    bool followBankOnDisk();
    void message(const std::string& text, const std::string& title = {}, MsgIcon icon = MsgIcon::None);
    void beep();
    void showCounts();
    void countTheme(int theme, int change);
    // The theme of record `number` as stored, or -1 past the bank's end.
    int storedTheme(int number) const;
    void loadSheet(int number);
    // What the sheet shows of an empty bank, and the theme editor opened
    // when the bank has no theme yet.
    void showEmptyBank();
    // The theme choice back in the right-hand panel.
    void showThemeChoice();

    Services& m_services;
    EditorView& m_view;
    std::filesystem::path m_folder;
    EditorState m_state;
    EditorDisplay m_display;
    std::unique_ptr<QuestionBank> m_bank;
    // The record of the sheet: read by readSheet, completed and written by writeSheet.
    QuestionRecord m_record;
    // The sheet's record as this editor last read or wrote it, whether the
    // sheet is a new one not saved yet, and the bank file as it was then.
    QuestionRecord m_onDisk;
    bool m_newSheet = false;
    FileStamp m_stamp;
    ThemeCatalogue m_catalogue;
    bool m_ended = false;
    // The author's initials kept between runs; empty until typed once.
    std::string m_initials;
};

// The editor's own settings file, beside the game's, in the program folder.
inline constexpr const char* kEditorSettingsFile = "vorneleditor.ini";

}  // namespace vornel
