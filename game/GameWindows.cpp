#include "GameWindows.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>

#include "PlayWindow.h"
#include "MainMenuWindow.h"
#include "IniFile.h"
#include "PresentationLayer.h"

namespace vornel {

GameWindows::GameWindows(GameSetup& setup, GameOptions& options, LauncherValues& values, Services& services,
                         Options& optionsLogic, QtDialogs* dialogs)
    : m_setup(setup), m_options(options), m_values(values), m_services(services), m_optionsLogic(optionsLogic),
      m_dialogs(dialogs) {}

void GameWindows::place(QWidget* w) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) w->setGeometry(screen->availableGeometry());
}

void GameWindows::show(QWidget* w) {
    // F11 switches between full screen and a normal window; the choice is
    // kept for the next windows and the next run.
    auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), w);
    f11->setObjectName("FullScreenShortcut");
    connect(f11, &QShortcut::activated, w, [w] {
        const bool full = !w->isFullScreen();
        if (full)
            w->showFullScreen();
        else
            w->showMaximized();
        writeFullScreen(full);
    });
    if (readFullScreen())
        w->showFullScreen();
    else
        w->showMaximized();
    w->activateWindow();
}

void GameWindows::showMenu(QSize screen, bool replay) {
    m_screen = screen;
    // The background picture is read while the window is made.
    PresentationLayer::prepareBackground(screen.width(), screen.height());
    auto* menu = new MainMenuWindow(m_setup, m_options, m_values, m_services, m_optionsLogic);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->installEventFilter(this);
    m_menu = menu;
    if (m_dialogs) m_dialogs->setParent(menu);
    connect(menu, &MainMenuWindow::gameRequested, this, &GameWindows::startGame);
    place(menu);
    menu->load(screen.width(), screen.height());
    if (replay && menu->menu().onStartClicked()) return;
    show(menu);
}

bool GameWindows::eventFilter(QObject* watched, QEvent* event) {
    // The main menu closed by the players (not unloaded for a game). The
    // type comes first: the menu also sends events while it is being
    // destroyed, when it may no longer be looked at as a MainMenuWindow.
    if (event->type() == QEvent::Close && watched == m_menu.data()) emit quitRequested();
    return QObject::eventFilter(watched, event);
}

void GameWindows::startGame() {
    // The play window opens before the menu goes, so that a window is
    // always shown. The menu is unloaded: hidden now, deleted once its
    // button's click is over.
    auto* play = new PlayWindow(m_setup, m_options, m_services);
    m_play = play;
    if (m_dialogs) m_dialogs->setParent(play);
    connect(play, &PlayWindow::closed, this, [this, play] {
        // "Rejouer": a new game of the same players, settings and bank, the
        // menu made (hidden) to prepare it; it shows only when the game
        // cannot start again.
        showMenu(m_screen, play->game().replayRequested());
        play->deleteLater();
    });
    place(play);
    show(play);
    if (MainMenuWindow* menu = m_menu) {
        menu->removeEventFilter(this);
        m_menu = nullptr;
        menu->hide();
        menu->deleteLater();
    }
}

}  // namespace vornel
