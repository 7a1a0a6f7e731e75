// Screenshots of the main menu with its presentation, on a program folder,
// for looking at them under Xvfb:
//   presentation_shots <output folder> <program folder>
// The screen size is the X screen's. Writes menu-WxH-tips.png (the tips
// window open), menu-WxH-anim-N.png (the animations moving, 150 ms apart)
// and menu-WxH-help.png (help line and surprise shown).
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <iostream>

#include "MainMenuWindow.h"
#include "MersenneRandom.h"
#include "PlatformQt.h"
#include "PresentationLayer.h"
#include "Recorders.h"

namespace fs = std::filesystem;
using namespace vornel;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Vornel");
    if (argc < 3) {
        std::cerr << "usage: presentation_shots <output folder> <program folder>\n";
        return 2;
    }
    const fs::path out = fs::absolute(argv[1]);
    fs::create_directories(out);
    fs::current_path(argv[2]);

    test::RecordingSound sound;
    test::RecordingMusic music;
    test::RecordingBeeper beeper;
    test::RecordingLauncher launcher;
    QtDialogs dialogs;
    MersenneRandom random(2024);
    Services services{sound, music, beeper, launcher, dialogs, random};
    GameSetup setup;
    GameOptions options;
    LauncherValues values;
    Options optionsLogic(setup, options, values, services);

    const QSize screen = app.primaryScreen()->size();
    const QString size = QString("%1x%2").arg(screen.width()).arg(screen.height());
    auto shot = [&](const QString& name) {
        const QString file = QString::fromStdString(out.string()) + "/menu-" + size + "-" + name + ".png";
        if (app.primaryScreen()->grabWindow(0).save(file))
            std::cout << file.toStdString() << "\n";
        else
            std::cerr << "cannot write " << file.toStdString() << "\n";
    };

    MainMenuWindow menu(setup, options, values, services, optionsLogic);
    menu.load(screen.width(), screen.height());
    menu.move(0, 0);
    menu.show();
    // The password box and its label among the decorations.
    menu.menu().controls().textPasseVisible = true;
    menu.refresh();

    int frame = 0;
    QTimer anim;
    anim.setInterval(150);
    QObject::connect(&anim, &QTimer::timeout, [&] {
        shot(QString("anim-%1").arg(frame));
        if (++frame < 6) return;
        anim.stop();
        menu.presentation().logic().mouseMove(MenuControl::CommandRUN);
        menu.presentation().logic().mouseMove(MenuControl::Label4);
        QTimer::singleShot(150, [&] {
            shot("help");
            app.quit();
        });
    });
    QTimer::singleShot(500, [&] {
        shot("tips");
        if (auto* tips = menu.presentation().tipsWindow()) tips->findChild<QPushButton*>("Command3")->click();
        anim.start();
    });
    return app.exec();
}
