#pragma once
// The options window without the window: its opening steps, live handlers,
// the return to the main menu (which saves the options store) and the
// game's side of the bank chooser. The main menu's procedures fill its
// controls too (theme names, counts, stored options).

#include <array>
#include <filesystem>
#include <string>

#include "BankChooser.h"
#include "ClassOptions.h"
#include "GameOptions.h"
#include "GameSetup.h"
#include "OptionsControls.h"
#include "Platform.h"

namespace vornel {

// What the options window needs of the main menu.
class MainMenuLink {
public:
    virtual ~MainMenuLink() = default;
    // The welcome label Label6.
    virtual std::string welcomeCaption() const = 0;
    virtual void setWelcomeCaption(const std::string& text) = 0;
    // The password box TextPasse, emptied and shown or hidden.
    virtual void setPasswordBoxShown(bool shown) = 0;
    // The editor button CommandEdit.
    virtual void setEditorButtonShown(bool shown) = 0;
    // A bank was chosen: the theme names, the theme list and the stored
    // options again. False when the bank could not be loaded.
    virtual bool bankChosen() = 0;
    // The options window has closed: enable and show the main menu.
    virtual void optionsClosed() = 0;
    // The players' names as the menu's name boxes hold them (empty: none typed).
    virtual std::array<std::string, 3> playerNames() const { return {}; }
};

// The window, while it is shown.
class OptionsView {
public:
    virtual ~OptionsView() = default;
    // Show the controls' values.
    virtual void refresh() = 0;
    // Unload: close the window.
    virtual void closeWindow() = 0;
    // Disable the window and open the bank chooser with `caller`.
    virtual void openChooser(BankChooserCaller& caller) = 0;
};

class Options : public BankChooserCaller {
public:
    Options(GameSetup& setup, GameOptions& options, LauncherValues& values, Services& services,
                 std::filesystem::path programFolder = ".");

    // The main menu of the moment (it is made anew after every game).
    void setMainMenu(MainMenuLink* menu) { m_menu = menu; }
    void setView(OptionsView* view) { m_view = view; }
    OptionsView* view() const { return m_view; }

    OptionsControls& controls() { return m_controls; }
    const OptionsControls& controls() const { return m_controls; }
    bool loaded() const { return m_loaded; }
    // The master password's record, read from the program folder's settings
    // (a plain word found there is replaced by its record).
    std::string masterPasswordRecord() const;
    // The players' names of the main menu (empty ones where none is typed).
    std::array<std::string, 3> playerNames() const {
        return m_menu ? m_menu->playerNames() : std::array<std::string, 3>{};
    }

    // Loads the window when it is not loaded: controls as designed, then the
    // opening steps.
    void load();
    // The controls changed outside the handlers: show them.
    void changed();

    // Live handlers.
    void chooseTimeMode(int index);
    // The answer time typed or stepped in TextDelaiRep, in milliseconds.
    void answerTimeChanged(int answerMs);
    // ComboVitesse: 0 slow, 1 normal, 2 fast.
    void typingSpeedChanged(int index);
    void soundOptionToggled(int index);
    void editorButtonOptionToggled();
    void chooseBank();
    // « Effacer les meilleurs scores »: asks first (Non by default); on Oui
    // the best-score table is emptied in the store at once. True when it
    // was emptied.
    bool clearBestScores();
    // Save and return to the main menu. A wrong value of the class game is
    // refused with a message: nothing is saved and the window stays.
    void saveAndClose();

    // The bank chooser's "&Ouvrir".
    bool openChosen(const std::string& name) override;

private:
    void setDelayEnabled(bool enabled);
    // The answer time and typing speed of the controls into GameSetup.
    void applyTimeSettings();
    void playDing();

    GameSetup& m_setup;
    GameOptions& m_options;
    LauncherValues& m_values;
    Services& m_services;
    std::filesystem::path m_folder;
    MainMenuLink* m_menu = nullptr;
    OptionsView* m_view = nullptr;
    OptionsControls m_controls;
    ClassOptions m_classOptions;  // as read when the window opened
    bool m_loaded = false;
};


}  // namespace vornel
