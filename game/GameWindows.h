#pragma once
// The windows of the game, one at a time: the main menu, then the play
// window, then a new main menu (which runs its whole start sequence again),
// until the players quit.

#include <QObject>
#include <QPointer>
#include <QSize>
#include <memory>

#include "ClassSession.h"

#include "PlayWindow.h"
#include "MainMenuWindow.h"
#include "GameOptions.h"
#include "GameSetup.h"
#include "Options.h"
#include "PlatformQt.h"

namespace vornel {

class GameWindows : public QObject {
    Q_OBJECT
public:
    // `dialogs` is the message-box service of `services` when it is the
    // real one (its parent follows the window shown); may be null.
    GameWindows(GameSetup& setup, GameOptions& options, LauncherValues& values, Services& services,
                Options& optionsLogic, QtDialogs* dialogs = nullptr);

    // Loads and shows a new main menu for a screen of that size.
    // With `replay`, starts the same game again at once (see PlayGame::replay).
    void showMenu(QSize screen, bool replay = false);

    MainMenuWindow* menu() const { return m_menu; }
    PlayWindow* playWindow() const { return m_play; }

signals:
    // The players closed the main menu: the program ends.
    void quitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startGame();
    // The class game: lobby, class play, results, then the main menu.
    void startClassGame();
    void endClassGame();
    void place(QWidget* w);
    // Shows a window full screen or maximised as last chosen with F11.
    void show(QWidget* w);

    GameSetup& m_setup;
    GameOptions& m_options;
    LauncherValues& m_values;
    Services& m_services;
    Options& m_optionsLogic;
    QtDialogs* m_dialogs;
    QSize m_screen;
    QPointer<MainMenuWindow> m_menu;
    QPointer<PlayWindow> m_play;
    std::unique_ptr<classroom::ClassSession> m_class;
    QPointer<QWidget> m_classWindow;
};

}  // namespace vornel
