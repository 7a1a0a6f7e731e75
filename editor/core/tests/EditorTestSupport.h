/*
 * Test fixtures for the editor, built on a temporary program folder. RecordingView answers each
 * view call by filling lists and counters instead of drawing, so tests can check what the editor
 * asked the window to do. makeRecord, writeBank and themedRecords build bank files as records laid
 * end to end, and readBank reads them back from disk. EditorFixture owns the folder, one recorder
 * per service, the view and an Editor on that folder. Its open writes the bank, then the theme
 * catalogue, then runs openAtStart.
 */
#pragma once
// Fixtures of the editor tests: a recording window, banks made in a
// temporary program folder, an editor wired to recorders.

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Editor.h"
#include "QuestionBank.h"
#include "Recorders.h"
#include "TempDir.h"
#include "ThemeCatalogue.h"

namespace vornel::test {

class RecordingView : public EditorView {
public:
    std::vector<std::string> pictures;  // files shown, "" when emptied
    std::vector<int> sizes;             // picture sizes selected
    std::set<std::string> unreadable;   // file names that fail to load
    int focus = 0, shown = 0, choosers = 0, ends = 0;
    std::function<void()> onShow;  // called as the window is drawn and shown

    bool showPicture(const std::filesystem::path& file) override {
        // Only the bare file name is checked against unreadable, so tests list names such as
        // "chat.jpg", not paths. A refused or absent file returns false and leaves pictures
        // unchanged.
        if (unreadable.count(file.filename().string()) || !std::filesystem::exists(file)) return false;
        pictures.push_back(file.filename().string());
        return true;
    }
    // An empty entry marks a clearing, so tests can check that pictures.back() is "" when nothing
    // was shown.
    void clearPicture() override { pictures.push_back(""); }
    void selectPictureSize(int option) override { sizes.push_back(option); }
    void focusQuestion() override { ++focus; }
    void showWindow() override {
        ++shown;
        // The hook lets a test act while showWindow runs. An empty function is skipped.
        if (onShow) onShow();
    }
    void openBankChooser() override { ++choosers; }
    void endProgram() override { ++ends; }
};

// Each answer is the question plus " r1".." r3", so makeRecord("Q1") gives "Q1 r1", "Q1 r2" and
// "Q1 r3". The theme is narrowed to std::uint8_t, so values up to 255 survive as given.
inline QuestionRecord makeRecord(const std::string& question, int theme = 0, int correct = 0,
                                 const std::string& author = "", std::int16_t typeMedia = 0,
                                 const std::string& media = "") {
    QuestionRecord r;
    r.setQuestion(question);
    for (int i = 0; i < 3; ++i) {
        r.setReponse(i, question + " r" + std::to_string(i + 1));
        // The correct answer is flagged -1 and the other two 0.
        r.setBonneReponse(i, i == correct ? -1 : 0);
    }
    r.setExplic("explication de " + question);
    r.setTheme(static_cast<std::uint8_t>(theme));
    r.setAuteur(author);
    r.setFileMedia(media);
    r.setTypeMedia(typeMedia);
    return r;
}

inline void writeBank(const std::filesystem::path& path, const std::vector<QuestionRecord>& records) {
    std::vector<std::uint8_t> bytes;
    // The file holds only the records' bytes back to back, so record n is the nth block.
    for (const auto& r : records) bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
    writeAll(path, bytes);
}

// A bank of questions "Q1".."Qn" with the given themes.
inline std::vector<QuestionRecord> themedRecords(const std::vector<int>& themes) {
    std::vector<QuestionRecord> rs;
    // Names are 1-based: themes[0] becomes "Q1".
    for (std::size_t i = 0; i < themes.size(); ++i) rs.push_back(makeRecord("Q" + std::to_string(i + 1), themes[i]));
    return rs;
}

inline std::vector<QuestionRecord> readBank(const std::filesystem::path& path) {
    std::vector<QuestionRecord> rs;
    auto bank = openBank(path);
    // A bank that fails to open yields an empty list rather than an error.
    if (!bank) return rs;
    // Record numbers run from 1 to recordCount inclusive.
    for (std::int64_t n = 1; n <= recordCount(*bank); ++n) rs.push_back(readRecord(*bank, n));
    return rs;
}

inline std::vector<std::string> questions(const std::vector<QuestionRecord>& rs) {
    std::vector<std::string> q;
    for (const auto& r : rs) q.push_back(r.question());
    return q;
}

inline void nameThemes(const std::filesystem::path& catalogue, const std::vector<std::string>& names) {
    ThemeCatalogue c;
    for (std::size_t i = 0; i < names.size(); ++i) c.setName(static_cast<int>(i), names[i]);
    writeCatalogue(catalogue, c);
}

// An editor on a temporary program folder, with every service recorded.
struct EditorFixture {
    TempDir dir;
    RecordingSound sound;
    RecordingMusic music;
    RecordingBeeper beeper;
    RecordingLauncher launcher;
    RecordingDialogs dialogs;
    ScriptedRandom random;
    RecordingPrinter printer;
    // Members are built in declaration order, so every recorder exists before Services takes them.
    // The printer is passed by pointer, the rest by reference.
    Services services{sound, music, beeper, launcher, dialogs, random, &printer};
    RecordingView view;
    // Declared last because it needs services and view already constructed.
    Editor editor{services, view, dir.path()};

    std::filesystem::path bankFile(const std::string& name = "BASE.QZB") const { return dir.path() / name; }
    // Writes BASE.QZB (and its catalogue) and runs openAtStart.
    void open(const std::vector<QuestionRecord>& records,
              const std::vector<std::string>& themes = {"Sport", "Cinéma", "Histoire"}) {
        writeBank(bankFile(), records);
        // An empty theme list writes no catalogue, so the bank opens with no theme named.
        if (!themes.empty()) nameThemes(dir.path() / "BASE.prm", themes);
        editor.openAtStart();
        // Messages from opening are dropped so that each test sees only those caused by its own
        // calls.
        dialogs.messages.clear();
    }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> t;
        for (const auto& m : dialogs.messages) t.push_back(m.text);
        return t;
    }
    // Reopens the file each time, so it shows what reached disk, not what the editor holds.
    std::vector<QuestionRecord> stored() const { return readBank(bankFile()); }
    EditorDisplay& d() { return editor.display(); }
    EditorState& s() { return editor.state(); }
};

}  // namespace vornel::test
