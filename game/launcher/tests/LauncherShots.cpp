// Screenshots of the main menu, the options window and the bank chooser,
// on the program folder given (or a fixture folder), for looking at them
// under Xvfb: launcher_shots <output folder> [program folder]
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <iostream>

#include "MainMenuWindow.h"
#include "OptionsDialog.h"
#include "KeysDialog.h"
#include "PlatformQt.h"
#include "QuestionBank.h"
#include "Recorders.h"
#include "ThemeCatalogue.h"
#include "BankChooserDialog.h"

namespace fs = std::filesystem;
using namespace vornel;

namespace {
void makeFixture(const fs::path& folder) {
    fs::create_directories(folder);
    auto bank = openBank(folder / "BASE.QZB");
    for (int n = 1; n <= 120; ++n) {
        QuestionRecord r;
        r.setQuestion("Question " + std::to_string(n));
        r.setTheme(static_cast<std::uint8_t>(n % 9));
        writeRecord(*bank, n, r);
    }
    closeBank(*bank);
    ThemeCatalogue c;
    const char* names[] = {"Littérature / B.D.", "Cinéma / T.V.", "Arts / Musiques", "Sports", "Histoire / Géographie",
                           "Sciences et nature", "Justice / Droits et devoirs", "Actualité / Société", "Divers"};
    for (int i = 0; i < 9; ++i) c.setName(i, names[i]);
    writeCatalogue(folder / "BASE.prm", c);
    openBank(folder / "CINEMA.QZB");
    GameOptions o;
    o.defaultBank = "BASE.QZB";
    o.welcomeText = "Le jeu Zibrel aux mille et une questions";
    o.timeMode = 1;
    o.answerDelay = 60;
    o.noTips = 1;
    const char* best[] = {"ALICE", "ÉLODIE", "BRUNO", "CHLOÉ", "DENIS", "FRANÇOIS"};
    for (int i = 0; i < 6; ++i) {
        o.bestName[i] = best[i];
        o.bestScore[i] = static_cast<std::uint8_t>(92 - 7 * i);
    }
    writeOptions(o, folder / "options.prm");
}

void save(QWidget* w, const fs::path& out, const char* name) {
    const fs::path file = out / name;
    if (!w->grab().save(QString::fromStdString(file.string()))) std::cerr << "cannot write " << file << "\n";
    else std::cout << file.string() << "\n";
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Vornel");
    if (argc < 2) {
        std::cerr << "usage: launcher_shots <output folder> [program folder]\n";
        return 2;
    }
    const fs::path out = fs::absolute(argv[1]);
    fs::create_directories(out);
    fs::path folder = argc > 2 ? fs::path(argv[2]) : out / "fixture";
    if (argc <= 2) makeFixture(folder);
    fs::current_path(folder);
    QTranslator* tr = nullptr;
    (void)tr;

    test::RecordingSound sound;
    test::RecordingMusic music;
    test::RecordingBeeper beeper;
    test::RecordingLauncher launcher;
    QtDialogs dialogs;
    test::ScriptedRandom random;
    Services services{sound, music, beeper, launcher, dialogs, random};
    GameSetup setup;
    GameOptions options;
    LauncherValues values;
    Options optionsLogic(setup, options, values, services);

    MainMenuWindow menu(setup, options, values, services, optionsLogic);
    menu.load(1024, 768);
    menu.move(0, 0);
    menu.show();
    menu.menu().choosePlayerCount(2);
    menu.menu().controls().textNomJoueur[0].text = "ALICE";
    menu.menu().controls().textNomJoueur[1].text = "Éric";
    menu.menu().controls().textNomJoueur[2].text = "Françoise";
    menu.menu().chooseQuestionCount(3);
    menu.menu().setCustomQuestionCount(35);
    menu.menu().bettingToggled();
    menu.menu().controls().textPasseVisible = true;
    menu.refresh();
    QTimer::singleShot(300, [&] {
        save(&menu, out, "FormMAIN.png");
        menu.menu().openOptions();
        QTimer::singleShot(300, [&] {
            OptionsDialog* opt = menu.optionsDialog();
            opt->move(0, 0);
            save(opt, out, "FormOPTIONS.png");
            // The keys window, a key being chosen and a key tried.
            opt->findChild<QPushButton*>("CommandTouches")->click();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* keys = qobject_cast<KeysDialog*>(w)) {
                    keys->move(0, 0);
                    keys->logic().keyPressed({32, U'o'}, "O");
                    keys->findChild<QPushButton*>("TextTouche_2")->click();
                    save(keys, out, "FormTouches.png");
                    // Waiting for a controller (none plugged in here).
                    keys->findChild<QPushButton*>("CommandManette_0")->click();
                    save(keys, out, "FormTouchesManette.png");
                    keys->reject();
                }
            opt->findChild<QWidget*>("BoutFile")->setFocus();
            optionsLogic.chooseBank();
            QTimer::singleShot(300, [&] {
                auto* chooser = app.findChild<BankChooserDialog*>();
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* f = qobject_cast<BankChooserDialog*>(w)) chooser = f;
                if (chooser) {
                    chooser->move(0, 0);
                    save(chooser, out, "form_fichier.png");
                    chooser->close();
                }
                app.quit();
            });
        });
    });
    return app.exec();
}
