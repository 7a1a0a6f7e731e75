#pragma once
// The main menu without its window: the start sequence, the procedures the
// other windows call by name (fillThemeCombo, showThemes,
// showQuestionCount, resetFromStoredOptions), the players' choices, the options
// lock and the preparation of a game. One object per load of the window.

#include <cstdint>
#include <filesystem>
#include <string>

#include "GameOptions.h"
#include "GameSetup.h"
#include "MainMenuControls.h"
#include "MenuView.h"
#include "Options.h"
#include "Platform.h"

namespace vornel {

// What the menu says of the bank in use: « Banque : CINEMA — 450 questions »,
// the file's name without its folder and extension.
std::string bankCaption(const std::string& bankFile, std::int64_t questions);

class MainMenu : public MainMenuLink {
public:
    MainMenu(GameSetup& setup, GameOptions& options, LauncherValues& values, Services& services,
             Options& optionsLogic, MenuView& view, std::filesystem::path programFolder = ".");
    ~MainMenu() override;
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    MainMenuControls& controls() { return m_controls; }
    const MainMenuControls& controls() const { return m_controls; }

    // Loading the window.
    void load(int screenWidth, int screenHeight);

    void fillThemeCombo();
    void showThemes();
    // False when the bank could not be opened (it then counts as empty).
    bool showQuestionCount();
    void resetFromStoredOptions();

    // The players' choices.
    void choosePlayerCount(int index);
    void chooseQuestionCount(int index);
    void setCustomQuestionCount(int value);
    void bettingToggled();
    // The options button with its password lock: when the options are
    // protected and the password box is hidden or empty, the click shows the
    // box and judges nothing; a typed password is judged.
    void openOptions();
    // The password box was left or Enter pressed in it: a typed password is
    // judged (an empty box is not).
    void passwordEntered();
    // The start button: the preparation of a game. True when the game starts.
    bool onStartClicked();

    // MainMenuLink
    std::string welcomeCaption() const override { return m_controls.label6; }
    void setWelcomeCaption(const std::string& text) override;
    void setPasswordBoxShown(bool shown) override;
    void setEditorButtonShown(bool shown) override;
    bool bankChosen() override;
    void optionsClosed() override;
    std::array<std::string, 3> playerNames() const override;

private:
    // Opens the options when `entered` opens the lock, else says the password
    // is wrong; the box is emptied either way.
    void judgePassword(const std::string& entered);
    void readCatalogue();
    // The choices kept in the settings file: into the menu, and back.
    void applyKeptChoices();
    void keepChoices();
    void selectKeptTheme();
    // The personal selection of the active bank into the options window.
    void applyPersonalThemes();
    void keepPersonalThemes(const std::string& bank);
    void openOptionsWindow();
    // The best-score table of the options into Label nom / score.
    void showBestScores();
    std::filesystem::path bankPath() const;
    void deleteWorkingFile();

    GameSetup& m_setup;
    GameOptions& m_options;
    LauncherValues& m_values;
    Services& m_services;
    Options& m_optionsLogic;
    MenuView& m_view;
    std::filesystem::path m_folder;
    MainMenuControls m_controls;
    bool m_lastBankOpened = true;
    bool m_applying = false;  // the kept choices are being applied: nothing to keep
    std::string m_themesBank; // the bank whose personal selection the options window shows
};

}  // namespace vornel
