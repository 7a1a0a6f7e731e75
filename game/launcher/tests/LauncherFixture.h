#pragma once
// A program folder with a bank, its theme names and an options store, and
// the game's run state wired to recorders.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameOptions.h"
#include "GameSetup.h"
#include "MainMenu.h"
#include "Options.h"
#include "QuestionBank.h"
#include "Recorders.h"
#include "TempDir.h"
#include "ThemeCatalogue.h"

namespace vornel::test {

class RecordingMenuView : public MenuView {
public:
    int refreshes = 0, layouts = 0, optionsShown = 0, tips = 0, games = 0, scrollRestarts = 0;
    void refresh() override { ++refreshes; }
    void adapteEcran() override { ++layouts; }
    void showOptionsWindow() override { ++optionsShown; }
    void restartScroll() override { ++scrollRestarts; }
    void startTipsTimer() override { ++tips; }
    void startGame() override { ++games; }
};

// A record whose question names its position and theme, so that a record
// moved or changed shows in a byte comparison.
inline QuestionRecord makeQuestion(int number, int theme) {
    QuestionRecord r;
    r.setQuestion("Question " + std::to_string(number) + " du thème " + std::to_string(theme));
    for (int i = 0; i < 3; ++i) r.setReponse(i, "Réponse " + std::to_string(i + 1));
    r.setBonneReponse(number % 3, -1);
    r.setExplic("Explication " + std::to_string(number));
    r.setTheme(static_cast<std::uint8_t>(theme));
    return r;
}

// Writes a bank whose record n (from 1) has theme themes[n - 1].
inline void writeBank(const std::filesystem::path& path, const std::vector<int>& themes) {
    std::filesystem::remove(path);
    auto bank = openBank(path);
    ASSERT_TRUE(bank);
    for (std::size_t i = 0; i < themes.size(); ++i)
        ASSERT_TRUE(writeRecord(*bank, static_cast<std::int64_t>(i + 1), makeQuestion(static_cast<int>(i + 1), themes[i])));
    closeBank(*bank);
}

inline void writeThemes(const std::filesystem::path& path, const std::vector<std::string>& names) {
    ThemeCatalogue c;
    for (std::size_t i = 0; i < names.size(); ++i) c.setName(static_cast<int>(i), names[i]);
    ASSERT_TRUE(writeCatalogue(path, c));
}

// The records of a bank file, one byte vector per record.
inline std::vector<std::vector<std::uint8_t>> recordsOf(const std::filesystem::path& path) {
    const auto bytes = readAll(path);
    std::vector<std::vector<std::uint8_t>> out;
    for (std::size_t at = 0; at + QuestionRecord::kSize <= bytes.size(); at += QuestionRecord::kSize)
        out.emplace_back(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + QuestionRecord::kSize));
    return out;
}

inline const std::vector<std::string> kNineThemes = {"Littérature", "Cinéma", "Arts", "Sports", "Histoire",
                                                     "Sciences", "Justice", "Actualité", "Divers"};

class LauncherTest : public ::testing::Test {
protected:
    LauncherTest() {
        dir.enter();
        options.defaultBank = "BASE.QZB";
        options.timeMode = 1;
        options.answerDelay = 60;
        options.noTips = 1;
        options.welcomeText = "Bienvenue";
    }

    // Writes the store and the bank, then loads the main menu.
    void start(const std::vector<int>& themes = std::vector<int>(60, 0),
               const std::vector<std::string>& names = kNineThemes) {
        ASSERT_TRUE(writeOptions(options));
        writeBank("BASE.QZB", themes);
        writeThemes("BASE.prm", names);
        loadMenu();
    }
    void loadMenu() {
        menu.reset();
        menu = std::make_unique<MainMenu>(setup, options, values, services, optionsLogic, view);
        menu->load(1024, 768);
    }
    MainMenuControls& mc() { return menu->controls(); }
    OptionsControls& oc() { return optionsLogic.controls(); }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> t;
        for (const auto& m : dialogs.messages) t.push_back(m.text);
        return t;
    }

    TempDir dir;
    GameSetup setup;
    GameOptions options;
    LauncherValues values;
    RecordingSound sound;
    RecordingMusic music;
    RecordingBeeper beeper;
    RecordingLauncher launcher;
    RecordingDialogs dialogs;
    ScriptedRandom random;
    Services services{sound, music, beeper, launcher, dialogs, random};
    Options optionsLogic{setup, options, values, services};
    RecordingMenuView view;
    std::unique_ptr<MainMenu> menu;
};

}  // namespace vornel::test
