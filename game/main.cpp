// vornelgame: the quiz game. Builds the real services and the state of the
// whole run, then hands over to the game's windows.
#include <QApplication>
#include <QScreen>
#include <optional>
#include <random>

#include "ControllerHub.h"
#include "GameOptions.h"
#include "GameSetup.h"
#include "GameWindows.h"
#include "MersenneRandom.h"
#include "Options.h"
#include "PlatformQt.h"
#include "QtBrowserLauncher.h"
#include "SdlControllers.h"
#include "SdlMusicPlayer.h"
#include "SdlSoundPlayer.h"

int main(int argc, char** argv) {
    vornel::GuardedApplication app(argc, argv);
    app.setApplicationName(QString::fromUtf8(vornel::kGameTitle));
    // Windows come and go between the menu and the play window; the program
    // ends when the players leave the menu.
    app.setQuitOnLastWindowClosed(false);
    if (!vornel::setUpApplication(app)) return 1;
    vornel::setWindowIconOnceShown("vornelgame.png");  // from the program folder

    vornel::SdlSoundPlayer sound;
    vornel::SdlMusicPlayer music;
    vornel::QtBeeper beeper;
    vornel::QtBrowserLauncher launcher;
    vornel::QtDialogs dialogs;
    vornel::MersenneRandom random{std::random_device{}()};
    vornel::Services services{sound, music, beeper, launcher, dialogs, random};
    // Gamepads and buzzers: SDL's controller subsystem, started apart from
    // the sound once the menu shows.
    std::optional<vornel::SdlControllers> controllers;
    std::optional<vornel::ControllerHub> controllerHub;
    vornel::afterFirstWindowShown([&] { controllerHub.emplace(controllers.emplace()); });

    // The program folder is the working directory (set up above).
    vornel::GameSetup setup;
    vornel::GameOptions options;
    vornel::LauncherValues values;
    vornel::Options optionsLogic(setup, options, values, services);

    vornel::GameWindows windows(setup, options, values, services, optionsLogic, &dialogs);
    QObject::connect(&windows, &vornel::GameWindows::quitRequested, &app, [] {
        QApplication::closeAllWindows();
        QApplication::quit();
    });
    windows.showMenu(QGuiApplication::primaryScreen()->size());
    return app.exec();
}
