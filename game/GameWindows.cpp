#include "GameWindows.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>

#include "BankFiles.h"
#include "ClassLobbyWindow.h"
#include "ClassPlayWindow.h"
#include "ClassResultsWindow.h"
#include "Deck.h"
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
    if (m_setup.classMode) {
        startClassGame();
        return;
    }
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

void GameWindows::startClassGame() {
    using namespace classroom;
    // The deck is drawn as the play window draws it, from the prepared
    // working file (which it deletes).
    auto deck = drawDeck(std::filesystem::path(kWorkingFile), m_setup.questionCount, m_services.random);
    m_class = std::make_unique<ClassSession>(readClassSettings(kGameSettingsFile), std::move(deck), m_setup.themeNames,
                                             m_setup.bankName, m_setup.betMode);
    m_class->speedFactor = m_setup.speedFactor;
    m_class->soundOff = m_setup.soundOff;
    m_class->mediaFolder = findFileNoCase(mediaFolderName(m_setup.bankName));
    auto* lobby = new ClassLobbyWindow(*m_class, localAddresses());
    lobby->setAttribute(Qt::WA_DeleteOnClose);
    m_classWindow = lobby;
    if (m_dialogs) m_dialogs->setParent(lobby);
    connect(lobby, &ClassLobbyWindow::backRequested, this, &GameWindows::endClassGame);
    connect(lobby, &ClassLobbyWindow::startRequested, this, [this, lobby] {
        auto* play = new ClassPlayWindow(*m_class, m_services);
        play->setAttribute(Qt::WA_DeleteOnClose);
        m_classWindow = play;
        if (m_dialogs) m_dialogs->setParent(play);
        connect(play, &ClassPlayWindow::abandoned, this, &GameWindows::endClassGame);
        connect(play, &ClassPlayWindow::gameFinished, this, [this, play] {
            auto* results = new ClassResultsWindow(*m_class, std::filesystem::current_path());
            results->setAttribute(Qt::WA_DeleteOnClose);
            m_classWindow = results;
            if (m_dialogs) m_dialogs->setParent(results);
            connect(results, &ClassResultsWindow::closed, this, &GameWindows::endClassGame);
            place(results);
            show(results);
            play->hide();
            play->deleteLater();
        });
        place(play);
        show(play);
        play->setFocus();
        lobby->hide();
        lobby->deleteLater();
    });
    place(lobby);
    show(lobby);
    if (MainMenuWindow* menu = m_menu) {
        menu->removeEventFilter(this);
        m_menu = nullptr;
        menu->hide();
        menu->deleteLater();
    }
}

void GameWindows::endClassGame() {
    // Leaving the mode stops the server; the windows go once the menu shows.
    if (m_class) m_class->server->stop();
    showMenu(m_screen);
    if (QWidget* w = m_classWindow) {
        w->hide();
        w->deleteLater();
    }
    m_classWindow = nullptr;
    // The session outlives its window's last event.
    QMetaObject::invokeMethod(this, [this] { m_class.reset(); }, Qt::QueuedConnection);
}

}  // namespace vornel
