/*
 * Keeps the question editor's work on one bank file: opening it, copying a record into the display
 * fields and back, moving between sheets, adding and deleting sheets, editing the theme names, and
 * on quitting, rewriting the bank grouped by theme. The shared state is m_state (file name, sheet
 * number, sheet count, per-theme counts), m_display, the open m_bank, m_record with its last-read
 * copy m_onDisk, and m_stamp. Every move off a sheet first needs a correct answer selected and a
 * successful writeSheet. A write takes the bank lock, then followBankOnDisk, then writes, then
 * reopens. Deletion and reordering close the bank before rewriting it through a working file.
 */
#include "Editor.h"

#include <algorithm>
#include <climits>

#include "BankRewrite.h"
#include "EditorTexts.h"
#include "IniFile.h"
#include "Text.h"

namespace fs = std::filesystem;

namespace vornel {

using namespace editortext;

Editor::Editor(Services& services, EditorView& view, fs::path programFolder)
    : m_services(services), m_view(view), m_folder(std::move(programFolder)) {
    // Shows whatever name the state holds before openAtStart sets the real one.
    m_display.LabelFichier = kLabelFichierPrefix + m_state.NomFichier;
}

Editor::~Editor() = default;

// Spaces around the stored name never reach the path.
fs::path Editor::bankPath() const { return m_folder / trimSpaces(m_state.NomFichier); }

fs::path Editor::mediaFolder() const {
    // For "." this gives "<cwd>/" after normalising; its filename is empty, so the parent "<cwd>"
    // is taken to join the media folder's name correctly.
    fs::path folder = fs::absolute(m_folder).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();
    return findFileNoCase(folder / mediaFolderName(m_state.NomFichier));
}

fs::path Editor::cataloguePath() const { return m_folder / catalogueName(m_state.NomFichier); }

void Editor::message(const std::string& text, const std::string& title, MsgIcon icon) {
    // An empty title falls back to the program's name.
    m_services.dialogs.message(text, title.empty() ? std::string(kProgramName) : title, MsgButtons::Ok, icon);
}

void Editor::beep() { m_services.beeper.beep(); }

bool Editor::correctAnswerSelected() const {
    const auto& o = m_display.OptionBonneReponse;
    return o[0] || o[1] || o[2];
}

// ---------------------------------------------------------------------------
// Start-up and bank switching

namespace {
constexpr const char* kAuthorSection = "auteur";
constexpr const char* kInitialsKey = "initiales";
}  // namespace

void Editor::openAtStart(const std::string& bankName) {
    // The initials are trimmed and cut to the author box's length, so a hand-edited settings file
    // cannot overflow the box.
    const auto saved = readIniSection(m_folder / kEditorSettingsFile, kAuthorSection);
    if (const auto it = saved.find(kInitialsKey); it != saved.end())
        m_initials = leftChars(trimSpaces(it->second), kAuthorBoxLength);
    m_state.NomFichier = bankName.empty() ? std::string(kDefaultBank) : bankName;
    m_display.LabelFichier = kLabelFichierPrefix + m_state.NomFichier;
    if (!openNamedBank()) message(kLoadFailed, kErrorTitle, MsgIcon::Exclamation);
}

void Editor::closeFiles() {
    // The pointer is reset after closing, so bank() reports null until the next open.
    if (m_bank) closeBank(*m_bank);
    m_bank.reset();
}

bool Editor::openBankFile() {
    closeFiles();
    m_bank = openBank(bankPath());
    // The stamp is taken even when the open failed; followBankOnDisk compares against it later.
    m_stamp = fileStamp(findFileNoCase(bankPath()));
    return m_bank != nullptr;
}

bool Editor::followBankOnDisk() {
    // An unchanged stamp means nothing changed on disk: no reread at all.
    if (fileStamp(findFileNoCase(bankPath())) == m_stamp) return true;
    const int number = m_state.NumFiche;
    openBankFile();
    takeRecordCount();
    recountThemes();
    readThemeNames();
    const std::int64_t stored = m_bank ? recordCount(*m_bank) : 0;
    if (m_newSheet) {
        // A sheet not saved yet goes after the questions on disk now.
        if (stored >= kMaxSheetNumber) {
            message(kBankFull, {}, MsgIcon::Exclamation);
            return false;
        }
        // Example: the editor knew 10 sheets, the new one was 11, and an import added 5; stored is
        // 15, so the new sheet becomes 16.
        m_state.NumFiche = static_cast<int>(stored) + 1;
        m_state.NbFiches = m_state.NumFiche;
        m_display.TextNbFiche = std::to_string(m_state.NbFiches);
        m_display.TextAffNumero = std::to_string(m_state.NumFiche);
        showCounts();
        return true;
    }
    // Identical bytes for this sheet mean only other sheets changed, so writing into it loses
    // nothing.
    if (m_bank && number <= stored && readRecord(*m_bank, number).bytes == m_onDisk.bytes) return true;
    message(kBankChangedOnDisk, {}, MsgIcon::Exclamation);
    // The upper bound is at least 1, so clamp keeps low ≤ high even when the bank is now empty.
    loadSheet(std::clamp(number, 1, std::max(1, std::min(m_state.NbFiches, kMaxSheetNumber))));
    return false;
}

bool Editor::openNamedBank() {
    closeFiles();
    m_state.CompteTheme.fill(0);
    const bool opened = openBankFile();
    // The sheet is read before the counts, so takeRecordCount can then reset the number box to "0"
    // for an empty bank.
    loadSheet(1);

    takeRecordCount();

    recountThemes();
    // The new bank's theme names are drawn before any message shows.
    readThemeNames();
    // The window comes up before the warnings so they appear over it.
    m_view.showWindow();
    if (m_state.NbFiches > kMaxSheetNumber)
        message(kBankTooLargePrefix + std::to_string(m_state.NbFiches) + kBankTooLargeSuffix, {},
                MsgIcon::Exclamation);
    showEmptyBank();
    // Asked once: the initials typed are remembered.
    if (m_initials.empty()) message(kReminder, kReminderTitle);
    return opened;
}

void Editor::recountThemes() {
    // Records of a theme above 8 (a damaged or foreign bank) are counted in
    // no theme; they still count in the total.
    m_state.CompteTheme.fill(0);
    if (m_bank) {
        const ThemeCounts counts = countThemes(*m_bank);
        for (int i = 0; i < 9; ++i)
            m_state.CompteTheme[i] = static_cast<int>(std::min<std::int64_t>(counts.perTheme[i], INT_MAX));
        // A new sheet not saved yet keeps its place in the total.
        const std::int64_t stored = recordCount(*m_bank);
        // The total is only raised here, never lowered, so NbFiches = stored + 1 survives for an
        // unsaved new sheet.
        if (stored > m_state.NbFiches) {
            m_state.NbFiches = static_cast<int>(std::min<std::int64_t>(stored, INT_MAX));
            m_display.TextNbFiche = std::to_string(m_state.NbFiches);
        }
    }
    showCounts();
}

int Editor::storedTheme(int number) const {
    // A new sheet past the end gives -1, which countTheme ignores, so its save only adds to a
    // theme.
    if (!m_bank || number < 1 || number > recordCount(*m_bank)) return -1;
    return readRecord(*m_bank, number).theme();
}

void Editor::countTheme(int theme, int change) {
    // Out-of-range themes (including -1) are ignored, and a count never drops below 0.
    if (theme >= 0 && theme <= 8) m_state.CompteTheme[theme] = std::max(0, m_state.CompteTheme[theme] + change);
}

void Editor::takeRecordCount() {
    const std::int64_t count = m_bank ? recordCount(*m_bank) : 0;
    m_state.NbFiches = static_cast<int>(std::min<std::int64_t>(count, INT_MAX));
    m_display.TextNbFiche = std::to_string(m_state.NbFiches);
    const bool any = m_state.NbFiches > 0;
    m_display.navigationEnabled = any;
    m_display.sheetBoxesVisible = any;
    // An empty bank shows no sheet number ("1 / 0" would name a sheet that
    // does not exist).
    if (!any) m_display.TextAffNumero = "0";
}

void Editor::showEmptyBank() {
    if (m_state.NbFiches > 0) {
        m_display.LabelFichierVide.clear();
        return;
    }
    // Theme 0's caption being blank is taken as the bank having no theme at all.
    const bool named = !trimSpaces(m_display.ThemeCaption[0]).empty();
    m_display.LabelFichierVide = named ? kEmptyBank : kEmptyBankNoTheme;
    if (!named) editThemeNames();
}

void Editor::showThemeChoice() {
    m_display.Frame1Visible = true;
    m_display.FrameThemesVisible = false;
    // The button's caption returns to its default-constructed value.
    m_display.Command7Caption = EditorDisplay{}.Command7Caption;
}

void Editor::reloadBank(int number) {
    closeFiles();
    openBankFile();
    takeRecordCount();
    recountThemes();
    readThemeNames();
    showThemeChoice();
    // At least 1, so clamp has a valid range on an empty bank.
    const int last = std::max(1, std::min(m_state.NbFiches, kMaxSheetNumber));
    loadSheet(std::clamp(number, 1, last));
    // loadSheet has just written the sheet number into the box; an empty bank gets "0" back.
    if (m_state.NbFiches == 0) m_display.TextAffNumero = "0";
    showEmptyBank();
}

void Editor::showCounts() {
    for (int i = 0; i < 9; ++i) m_display.LabelTheme[i] = std::to_string(m_state.CompteTheme[i]);
    m_display.LabelTotal = std::to_string(m_state.NbFiches);
}

void Editor::chooseBank() {
    if (!correctAnswerSelected()) {
        message(kCheckAnswer);
        return;
    }
    // A failed save keeps the chooser closed, so the shown sheet is not left unsaved.
    if (!writeSheet()) return;
    m_view.openBankChooser();
}

bool Editor::openChosenBank(const std::string& name) {
    m_state.NomFichier = name;
    m_display.LabelFichier = kLabelFichierPrefix + m_state.NomFichier;
    closeFiles();
    return openNamedBank();
}

void Editor::quit() {
    // Guards against a second run, as closing the window after quit calls quit again.
    if (m_ended) return;
    if (correctAnswerSelected()) writeSheet();
    else message(kCheckAnswer);
    sortByTheme();
}

void Editor::onWindowClosed() { quit(); }

// ---------------------------------------------------------------------------
// The sheet

void Editor::loadSheet(int number) {
    m_state.NumFiche = number;
    readSheet();
}

void Editor::readSheet() {
    m_record = m_bank ? readRecord(*m_bank, m_state.NumFiche) : QuestionRecord{};
    // The copy is what followBankOnDisk later compares with the stored record.
    m_onDisk = m_record;
    m_newSheet = false;
    const QuestionRecord& r = m_record;
    m_state.FileMediaFiche = r.fileMedia();
    m_state.TypeMediaFiche = r.typeMedia();
    showMedia();

    m_display.TextQuestion = r.question();
    for (int i = 0; i < 3; ++i) m_display.TextReponse[i] = r.reponse(i);
    m_display.TextExplic = r.explic();
    // Any non-zero mark is a mark; the box saves it as 1.
    m_display.CheckMarquage = r.marquage() != 0;
    for (int i = 0; i < 3; ++i) {
        // A stored -1 marks a correct answer; writeSheet stores -1 or 0 back.
        const bool correct = r.bonneReponse(i) == -1;
        m_display.OptionBonneReponse[i] = correct;
        m_display.TextReponseColour[i] = correct ? BoxColour::LightGreen : BoxColour::LightYellow;
    }
    m_display.ThemeBold.fill(false);
    // A theme above 8 selects no option; saving keeps it.
    m_display.Theme = r.theme() <= 8 ? r.theme() : -1;
    if (m_display.Theme >= 0) m_display.ThemeBold[m_display.Theme] = true;
    m_display.TextAffNumero = std::to_string(m_state.NumFiche);
    m_display.TextAuteur = decodeRaw(&r.bytes[QuestionRecord::kAuteur], QuestionRecord::kAuteurWidth);
}

namespace {
// Command3's symbols: a speaker for a sound, a picture otherwise.
const std::string kSoundSymbol = "U";
const std::string kPictureSymbol = "µ";
}  // namespace

void Editor::showMedia() {
    const std::int16_t type = m_state.TypeMediaFiche;
    auto showLabels = [&](bool on) {
        m_display.LabelMediaVisible = on;
        m_display.LabelFileMediaVisible = on;
        if (on) m_display.LabelFileMedia = m_state.FileMediaFiche;
    };
    MediaKind kind = mediaKind(type);
    // Whether the previous sheet had a picture, read before the branches below change it.
    const bool hadPicture = m_display.Command7Enabled;
    // "Aucun Fichier" keeps a picture's kind with a blank name: there is
    // no picture to look for, so the sheet shows none and says nothing.
    if (kind == MediaKind::Picture && m_state.FileMediaFiche.empty()) kind = MediaKind::None;
    switch (kind) {
        case MediaKind::Sound:
            m_display.Command3Visible = true;
            m_display.Command3Caption = kSoundSymbol;
            showLabels(true);
            m_view.clearPicture();
            m_display.Frame4Visible = false;
            break;
        case MediaKind::Video:
            // No video player here: the file's name is shown, nothing is
            // played and no picture of another sheet stays on screen.
            m_display.Frame4Visible = true;
            m_display.Command3Visible = true;
            m_display.Command3Caption = kPictureSymbol;
            showLabels(true);
            m_view.clearPicture();
            break;
        case MediaKind::Picture: {
            m_display.Command3Visible = true;
            m_display.Command3Caption = kPictureSymbol;
            m_display.Frame4Visible = true;
            showLabels(true);
            const std::string& name = m_state.FileMediaFiche;
            const fs::path file = mediaFilePath(mediaFolder(), name);
            // With an empty path for a non-empty name, mediaFilePath refused the name, so no file
            // is opened and the unsafe-name message is shown.
            if (!name.empty() && file.empty()) {
                m_view.clearPicture();
                message(kUnsafeMediaPrefix + name + kUnsafeMediaSuffix, {}, MsgIcon::Exclamation);
            } else if (file.empty() || !m_view.showPicture(file)) {
                m_view.clearPicture();
                message(kPictureMissingPrefix + (mediaFolder() / name).string() + kPictureMissingSuffix);
            }
            // The picture's size option comes from the media type value.
            m_display.OptionImage = pictureSize(type);
            m_view.selectPictureSize(m_display.OptionImage);
            m_display.Command7Enabled = true;
            // Returns early so Command7 stays enabled for a picture.
            return;
        }
        case MediaKind::None:
            m_display.Frame4Visible = false;
            m_display.Command3Visible = false;
            showLabels(false);
            m_view.clearPicture();
            break;
    }
    // No picture on this sheet: nothing to see in place of the themes.
    m_display.Command7Enabled = false;
    // When the picture had replaced both theme frames, the theme choice is put back.
    if (hadPicture && !m_display.Frame1Visible && !m_display.FrameThemesVisible) showThemeChoice();
}

bool Editor::writeSheet() {
    QuestionRecord& r = m_record;
    r.setQuestion(m_display.TextQuestion);
    for (int i = 0; i < 3; ++i) r.setReponse(i, m_display.TextReponse[i]);
    r.setExplic(m_display.TextExplic);
    r.setAuteur(m_display.TextAuteur);
    r.setFileMedia(m_state.FileMediaFiche);
    r.setTypeMedia(m_state.TypeMediaFiche);
    r.setMarquage(m_display.CheckMarquage ? 1 : 0);
    // Only a theme 0-8 is written; a foreign theme above 8 is kept.
    if (m_display.Theme >= 0 && m_display.Theme <= 8) r.setTheme(static_cast<std::uint8_t>(m_display.Theme));
    for (int i = 0; i < 3; ++i) r.setBonneReponse(i, m_display.OptionBonneReponse[i] ? -1 : 0);
    // This clears the bold theme before the save.
    m_display.ThemeBold.fill(false);

    // The bank is opened first so the lock and the write have a file to work on.
    if (!m_bank) openBankFile();
    // One writer at a time, and never over what another one wrote.
    std::string refusal;
    const auto lock = BankLock::take(findFileNoCase(bankPath()), "enregistrement", refusal);
    if (!lock) {
        message(kBankBusyPrefix + refusal + ".", {}, MsgIcon::Exclamation);
        return false;
    }
    // This may renumber a new sheet, so the stored theme is read only after it.
    if (!followBankOnDisk()) return false;
    const int before = storedTheme(m_state.NumFiche);
    // Success needs both the write and the flush.
    const bool ok = m_bank && m_state.NumFiche >= 1 && writeRecord(*m_bank, m_state.NumFiche, r) &&
                    m_bank->file.flush();
    if (ok) {
        m_onDisk = r;
        m_newSheet = false;
        // Example: a sheet moved from theme 2 to theme 5 gives CompteTheme[2]-1 and
        // CompteTheme[5]+1.
        countTheme(before, -1);
        countTheme(r.theme(), +1);
        showCounts();
    }
    m_display.TextAffNumero = std::to_string(m_state.NumFiche);
    // Closed and opened again: the record is on disk at once.
    openBankFile();
    if (!ok) message(kSaveFailed, {}, MsgIcon::Exclamation);
    return ok;
}

void Editor::showPreviousSheet() {
    // At the first sheet there is only a beep; nothing is saved or moved.
    if (m_state.NumFiche < 2) return beep();
    if (!correctAnswerSelected()) return message(kCheckAnswer);
    if (!writeSheet()) return;
    loadSheet(m_state.NumFiche - 1);
}

void Editor::showNextSheet() {
    // Stops at the last sheet and never passes kMaxSheetNumber.
    if (m_state.NumFiche >= m_state.NbFiches || m_state.NumFiche >= kMaxSheetNumber) return beep();
    if (!correctAnswerSelected()) return message(kCheckAnswer);
    if (!writeSheet()) return;
    loadSheet(m_state.NumFiche + 1);
}

void Editor::showLastSheet() {
    if (m_state.NumFiche >= m_state.NbFiches || m_state.NumFiche >= kMaxSheetNumber) return beep();
    if (!correctAnswerSelected()) return message(kCheckAnswer);
    if (!writeSheet()) return;
    // Also capped at kMaxSheetNumber.
    loadSheet(std::min(m_state.NbFiches, kMaxSheetNumber));
}

void Editor::showFirstSheet() {
    if (m_state.NumFiche < 2) return beep();
    if (!correctAnswerSelected()) return message(kCheckAnswer);
    if (!writeSheet()) return;
    // Back over the sheets until the one before the first of the previous
    // theme: in a bank grouped by theme this lands on that first sheet.
    const int saved = m_record.theme();
    for (int n = m_state.NumFiche;; --n) {
        // Each passed sheet goes through loadSheet, so its media is shown on the way.
        loadSheet(n);
        if (m_record.theme() == saved - 2 || n == 1) {
            loadSheet(n + 1);
            return;
        }
    }
}

void Editor::chooseRightAnswer(int i) {
    if (i < 0 || i > 2) return;
    // Exactly one answer ends up marked correct.
    m_display.OptionBonneReponse = {false, false, false};
    m_display.OptionBonneReponse[i] = true;
    m_display.TextReponseColour.fill(BoxColour::LightYellow);
    m_display.TextReponseColour[i] = BoxColour::LightGreen;
}

void Editor::authorTyped(const std::string& text) {
    m_display.TextAuteur = text;
    const std::string initials = trimSpaces(text);
    // Blank or unchanged initials write nothing.
    if (initials.empty() || initials == m_initials) return;
    // Kept for the next run; a file that cannot be written only loses that.
    if (writeIniValues(m_folder / kEditorSettingsFile, kAuthorSection, {{kInitialsKey, initials}}))
        m_initials = initials;
}

void Editor::goToTypedNumber(const std::string& typed) {
    const std::string text = trimSpaces(typed);
    // Puts the current sheet's number back in the box after any refusal.
    const auto back = [this] { m_display.TextAffNumero = std::to_string(m_state.NumFiche); };
    if (text.empty()) {
        back();
        return message(kNumberMissing, {}, MsgIcon::Exclamation);
    }
    // At most six digits, so stoi cannot overflow. Signs, spaces and letters give 0, which is
    // reported as unknown; "0012" goes to sheet 12.
    const bool digits = text.size() <= 6 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int number = digits ? std::stoi(text) : 0;
    const int last = std::min(m_state.NbFiches, kMaxSheetNumber);
    if (number < 1 || number > last) {
        back();
        return message(kNumberUnknownPrefix + text + kNumberUnknownMiddle + std::to_string(m_state.NbFiches) +
                           kNumberUnknownSuffix,
                       {}, MsgIcon::Exclamation);
    }
    if (number == m_state.NumFiche) return back();
    if (!correctAnswerSelected()) {
        back();
        return message(kCheckAnswer);
    }
    if (!writeSheet()) return back();
    loadSheet(number);
}

void Editor::themeFocused(int i) {
    if (i < 0 || i > 8) return;
    m_display.ThemeBold.fill(false);
    m_display.ThemeBold[i] = true;
}

void Editor::tidyAuthor() { m_display.TextAuteur = trimSpaces(m_display.TextAuteur); }

// ---------------------------------------------------------------------------
// New, delete, reorder

void Editor::newSheet() {
    // Without a first theme, a new sheet could take no theme; the theme editor opens instead.
    if (trimSpaces(m_display.ThemeCaption[0]).empty()) {
        message(kNoTheme);
        return editThemeNames();
    }
    // The sheet's author, or the remembered initials on a sheet without one.
    const std::string author = trimSpaces(m_display.TextAuteur).empty() ? m_initials : m_display.TextAuteur;

    // In an empty bank nothing is saved: sheet 1 itself becomes the new, unsaved sheet.
    if (m_state.NbFiches == 0) {
        m_newSheet = true;
        m_state.NumFiche = 1;
        m_state.NbFiches = 1;
        m_display.TextNbFiche = std::to_string(m_state.NbFiches);
        m_display.TextQuestion.clear();
        for (auto& t : m_display.TextReponse) t.clear();
        m_display.TextExplic.clear();
        m_display.TextAffNumero = std::to_string(m_state.NumFiche);
        m_display.navigationEnabled = true;
        m_display.sheetBoxesVisible = true;
        m_display.LabelFichierVide.clear();
        m_display.TextReponseColour.fill(BoxColour::LightYellow);
        m_display.TextAuteur = author;
        showCounts();
        m_view.focusQuestion();
        return;
    }

    if (m_state.NbFiches >= kMaxSheetNumber) return message(kBankFull, {}, MsgIcon::Exclamation);
    if (!correctAnswerSelected()) return message(kCheckAnswerNew);
    if (!writeSheet()) return;
    m_newSheet = true;
    // The number is only provisional until writeSheet; followBankOnDisk may move it past questions
    // added meanwhile.
    m_state.NumFiche = m_state.NbFiches + 1;
    m_state.NbFiches += 1;
    m_display.TextNbFiche = std::to_string(m_state.NbFiches);
    showCounts();
    m_display.TextQuestion.clear();
    m_display.TextExplic.clear();
    m_display.LabelFichierVide.clear();
    for (int i = 0; i < 3; ++i) {
        m_display.TextReponse[i].clear();
        m_display.OptionBonneReponse[i] = false;
        m_display.TextReponseColour[i] = BoxColour::LightYellow;
    }
    m_display.sheetBoxesVisible = true;
    m_display.TextAuteur = author;
    m_display.TextAffNumero = std::to_string(m_state.NumFiche);
    m_state.TypeMediaFiche = 0;
    m_state.FileMediaFiche.clear();
    m_display.Frame4Visible = false;
    m_view.clearPicture();
    m_display.Command3Visible = false;
    m_display.LabelMediaVisible = false;
    m_display.LabelFileMediaVisible = false;
    // Same rule as showMedia: the theme choice returns if a picture had hidden both theme frames.
    if (m_display.Command7Enabled && !m_display.Frame1Visible && !m_display.FrameThemesVisible) showThemeChoice();
    m_display.Command7Enabled = false;
    m_view.focusQuestion();
    m_display.LabelFileMedia.clear();
}

// The first words of a question, for the question asked before a deletion:
// at most `maxChars` characters, cut at a space, "..." when cut.
std::string questionOpening(const std::string& question, std::size_t maxChars) {
    const std::string text = trimSpaces(question);
    // Example with maxChars 10: "Quelle estimation" is cut to "Quelle est". The next character is
    // 'i', not a space, so it is cut back to "Quelle" and gives "Quelle…". For "Quelle est la…"
    // the next character is a space, so "Quelle est…" is kept.
    if (charCount(text) <= maxChars) return text;
    std::string cut = leftChars(text, maxChars);
    // A word cut in its middle is left out.
    const bool wholeWord = text[cut.size()] == ' ';
    const auto space = cut.find_last_of(' ');
    // A single word longer than maxChars has no space to cut at and stays cut mid-word.
    if (!wholeWord && space != std::string::npos && space > 0) cut.erase(space);
    while (!cut.empty() && std::string_view(" ,;:").find(cut.back()) != std::string_view::npos) cut.pop_back();
    return cut + "…";
}

void Editor::deleteSheet() {
    // The last sheet is never deleted.
    if (m_state.NbFiches <= 1) return beep();
    std::string ask = kDeleteAskPrefix + std::to_string(m_state.NumFiche) + kDeleteAskSuffix;
    const std::string opening = questionOpening(m_display.TextQuestion, 80);
    // The opening goes in guillemets with no-break spaces, after a blank line.
    if (!opening.empty()) ask += "\r\r«\u00A0" + opening + "\u00A0»";
    // No is the default button, so Enter alone deletes nothing.
    if (m_services.dialogs.messageWithDefault(ask, kProgramName, MsgButtons::YesNo, MsgIcon::Question,
                                              MsgResult::No) != MsgResult::Yes)
        return;
    std::string refusal;
    const auto lock = BankLock::take(findFileNoCase(bankPath()), "suppression", refusal);
    if (!lock) return message(kBankBusyPrefix + refusal + ".", {}, MsgIcon::Exclamation);
    if (!followBankOnDisk()) return;
    // The theme is read before the bank is closed, as the count is lowered afterwards.
    const int gone = storedTheme(m_state.NumFiche);
    // The bank is closed before the rewrite renames a new file over it.
    closeFiles();
    const bool ok = deleteRecordThrough(bankPath(), m_folder / kWorkingFile, m_state.NumFiche);
    // Reopened whether the rewrite worked or not, so the editor keeps a bank.
    openBankFile();
    if (!ok) return message(kDeleteFailed, {}, MsgIcon::Exclamation);
    m_state.NbFiches -= 1;
    // Example: deleting sheet 5 of 5 leaves 4 sheets and shows sheet 4; otherwise the sheet that
    // followed takes the deleted one's number.
    if (m_state.NumFiche > m_state.NbFiches) m_state.NumFiche = m_state.NbFiches;
    m_display.TextNbFiche = std::to_string(m_state.NbFiches);
    countTheme(gone, -1);
    showCounts();
    // readSheet also resets m_onDisk and m_newSheet from the record now at that number.
    readSheet();
}

void Editor::sortByTheme() {
    // Closed first: the reorder renames over the bank.
    closeFiles();
    std::string refusal;
    const auto lock = BankLock::take(findFileNoCase(bankPath()), "classement", refusal);
    if (!lock)
        message(kBankBusyPrefix + refusal + ".", {}, MsgIcon::Exclamation);
    else if (!reorderThrough(bankPath(), m_folder / "base.tmp"))
        message(kReorderFailed, {}, MsgIcon::Exclamation);
    // The program ends whether the lock or the reorder failed or not.
    m_ended = true;
    m_view.endProgram();
}

// ---------------------------------------------------------------------------
// Themes

void Editor::readThemeNames() {
    m_display.FrameThemesVisible = false;
    m_catalogue = readCatalogue(cataloguePath());
    // Cleared from 8 down: when box i empties, box i+1 is already empty, so themeNameChanged never
    // reports a gap or writes "***". Going upward would find box i empty while box i+1 still held
    // text.
    for (int i = 8; i >= 0; --i) {
        m_display.ThemeCaption[i].clear();
        setThemeEditText(i, {});
    }
    // Filled upward: each non-empty name enables the next box through themeNameChanged.
    for (int i = 0; i < 9; ++i) {
        m_display.ThemeCaption[i] =
            decodeRaw(&m_catalogue.bytes[static_cast<std::size_t>(i) * ThemeCatalogue::kNameWidth],
                      ThemeCatalogue::kNameWidth);
        setThemeEditText(i, m_catalogue.name(i));
        if (trimSpaces(m_display.ThemeCaption[i]).empty()) {
            m_display.ThemeVisible[i] = false;
        } else {
            m_display.ThemeVisible[i] = true;
            // This never disables a blank box; the previous box's themeNameChanged decides that.
            m_display.ThemeEditEnabled[i] = true;
        }
    }
}

void Editor::editThemeNames() {
    m_display.FrameThemesVisible = true;
    m_display.Frame1Visible = false;
}

void Editor::saveThemeNames() {
    m_display.FrameThemesVisible = false;
    m_display.Frame1Visible = true;
    for (int i = 0; i < 9; ++i) {
        // The typed names replace the catalogue in memory even when the lock is then refused.
        m_catalogue.setName(i, m_display.ThemeEdit[i]);
        m_display.ThemeCaption[i] = m_display.ThemeEdit[i];
    }
    std::string refusal;
    if (const auto lock = BankLock::take(findFileNoCase(bankPath()), "thèmes", refusal); !lock)
        message(kBankBusyPrefix + refusal + ".", {}, MsgIcon::Exclamation);
    else if (!writeCatalogue(cataloguePath(), m_catalogue))
        message(kThemesSaveFailed, {}, MsgIcon::Exclamation);
    // Rereading from disk puts back the file's names whenever the save did not happen.
    readThemeNames();
    showEmptyBank();
}

// The theme choice comes back: the right half never stays empty.
void Editor::cancelThemeNames() { showThemeChoice(); }

void Editor::setThemeEditText(int i, const std::string& text) {
    // An unchanged text does nothing, so themeNameChanged runs only on a real change.
    if (i < 0 || i > 8 || m_display.ThemeEdit[i] == text) return;
    m_display.ThemeEdit[i] = text;
    themeNameChanged(i);
}

void Editor::themeNameChanged(int i) {
    // Only boxes 0-7 have a next box to enable.
    if (i < 0 || i >= 8) return;
    const std::string cur = trimSpaces(m_display.ThemeEdit[i]);
    const std::string next = trimSpaces(m_display.ThemeEdit[i + 1]);
    if (!cur.empty()) {
        m_display.ThemeEditEnabled[i + 1] = true;
    } else if (!next.empty()) {
        m_display.ThemeEditEnabled[i + 1] = true;
        message(kThemeGap);
        // Emptying a box while the next one has text puts "***" in it. That text is not empty, so
        // the nested call only enables the next box and stops there.
        setThemeEditText(i, "***");
    } else {
        m_display.ThemeEditEnabled[i + 1] = false;
    }
}

void Editor::tidyThemeName(int i) {
    if (i < 0 || i > 8) return;
    // Goes through setThemeEditText so the gap rules apply to the trimmed name.
    setThemeEditText(i, trimSpaces(m_display.ThemeEdit[i]));
}

}  // namespace vornel
