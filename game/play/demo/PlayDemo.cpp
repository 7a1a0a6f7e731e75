// Opens the play window on a bank of the program folder, as the main menu
// would after preparing a game on all themes. For trying the window by hand
// and for screenshots:
//
//   play_demo [--dir FOLDER] [--bank FILE] [--players N] [--questions N]
//             [--bet] [--notime] [--delay MS] [--seed N] [--shots FOLDER]
//             [--fixture]
//
// --fixture writes into the folder (give a scratch folder with --dir) a
// bank of questions whose texts fill their fields, with a picture,
// and plays it: for checking that the longest texts fit.
// With --shots the demo plays by itself (three players answer, the bet keys
// are pressed) and saves screenshots of the window at each stage into
// FOLDER, then quits; message boxes are then only recorded.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "BankFiles.h"
#include "PlayWindow.h"
#include "MersenneRandom.h"
#include "PlatformQt.h"
#include "QuestionBank.h"
#include "Recorders.h"
#include "SdlMusicPlayer.h"
#include "SdlSoundPlayer.h"
#include "ThemeCatalogue.h"

using namespace vornel;

namespace {

// A bank whose texts fill their fields (200, 125 and 200 characters), each
// question with a picture shown at twice its size.
void writeFixtureBank(const std::string& bank) {
    const std::string question =
        "Dans quel pays européen, célèbre pour ses fjords, ses aurores boréales et son huile de foie de "
        "morue, "
        "se trouve la ville portuaire de Tromsø, souvent appelée « la porte de l'Arctique » ?!";
    const std::string answers[3] = {
        "La Norvège, royaume scandinave dont la capitale est Oslo et dont la côte découpée s'étend sur plus "
        "de vingt mille kilomètres",
        "La Finlande, république nordique aux mille lacs, connue pour ses saunas et sa capitale Helsinki au "
        "bord du golfe de Finlande",
        "L'Islande, île volcanique de l'Atlantique Nord aux geysers et glaciers, dont la capitale Reykjavik "
        "est la plus septentrionale"};
    // Three paragraphs (line breaks are CR LF in a record): four lines or more.
    const std::string explic =
        "Tromsø est en Norvège, à 350 km au nord du cercle polaire arctique.\r\nC'est l'un des "
        "meilleurs endroits au monde pour observer les aurores boréales,\r\nde septembre à mars, quand les "
        "nuits sont longues.";
    auto file = openBank(bank);
    for (int k = 1; k <= 3; ++k) {
        QuestionRecord r;
        r.setQuestion(question);
        for (int i = 0; i < 3; ++i) {
            r.setReponse(i, answers[i]);
            r.setBonneReponse(i, i == 0 ? -1 : 0);
        }
        r.setExplic(explic);
        r.setAuteur("JPL");
        r.setTheme(static_cast<std::uint8_t>(k));
        r.setTypeMedia(12);
        r.setFileMedia("aurore.png");
        writeRecord(*file, k, r);
    }
    closeBank(*file);
    ThemeCatalogue themes;
    const char* names[] = {"Littérature", "Géographie du monde entier", "Sciences", "Sports"};
    for (int i = 0; i < 4; ++i) themes.setName(i, names[i]);
    writeCatalogue(catalogueName(bank), themes);
    // The picture: a small drawn aurora.
    QDir().mkpath(QString::fromStdString(mediaFolderName(bank)));
    QImage img(120, 80, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 80);
    g.setColorAt(0, QColor(10, 20, 60));
    g.setColorAt(1, QColor(20, 90, 80));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(120, 255, 170), 6));
    p.drawArc(-20, 10, 160, 90, 20 * 16, 140 * 16);
    p.setPen(Qt::white);
    for (int i = 0; i < 25; ++i) p.drawPoint((i * 37) % 120, (i * 23) % 50);
    p.end();
    img.save(QString::fromStdString(mediaFolderName(bank) + "/aurore.png"));
}

void type(QWidget* window, QChar c) {
    const int key = c == ' ' ? int(Qt::Key_Space) : int(Qt::Key_unknown);
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Vornel");
    vornel::installFrenchTranslation(app);

    std::string dir = VORNEL_DEFAULT_PROGRAM_DIR, bank = kDefaultBank, shots;
    GameSetup setup;
    setup.playerCount = 2;
    setup.questionCount = 5;
    unsigned seed = 0;
    bool seeded = false, fixture = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--dir")
            dir = next();
        else if (a == "--bank")
            bank = next();
        else if (a == "--players")
            setup.playerCount = std::stoi(next());
        else if (a == "--questions")
            setup.questionCount = std::stoi(next());
        else if (a == "--bet")
            setup.betMode = true;
        else if (a == "--notime")
            setup.noTimeLimit = true;
        else if (a == "--delay")
            setup.answerDelay = std::stoi(next());
        else if (a == "--seed")
            seed = static_cast<unsigned>(std::stoul(next())), seeded = true;
        else if (a == "--shots")
            shots = next();
        else if (a == "--fixture")
            fixture = true;
        else {
            std::cerr << "unknown argument " << a << "\n";
            return 2;
        }
    }
    std::filesystem::current_path(dir);
    QDir::setCurrent(QString::fromStdString(dir));
    if (fixture) {
        bank = "DEMO.QZB";
        writeFixtureBank(bank);
    }
    setup.bankName = bank;
    setup.themeNames = readCatalogue(findFileNoCase(catalogueName(bank)));
    setup.allThemes = true;
    setup.speedFactor = setup.noTimeLimit ? 6.0f : 60.0f / static_cast<float>(setup.answerDelay);
    setup.playerNames = {"ALICE     ", "BAPTISTE  ", "CHLOÉ     "};
    if (!copyFileSafely(findFileNoCase(bank), kWorkingFile)) {
        std::cerr << "cannot copy " << bank << " to " << kWorkingFile << "\n";
        return 1;
    }

    GameOptions options = readOptions();
    SdlSoundPlayer realSound;
    SdlMusicPlayer music;
    test::RecordingSound quiet;
    QtBeeper beeper;
    QtLauncher launcher;
    QtDialogs realDialogs;
    test::RecordingDialogs recorded;
    std::unique_ptr<MersenneRandom> random =
        seeded ? std::make_unique<MersenneRandom>(seed) : std::make_unique<MersenneRandom>();
    const bool automatic = !shots.empty();
    Services services{automatic ? static_cast<SoundPlayer&>(quiet) : realSound,  music,  beeper, launcher,
                      automatic ? static_cast<Dialogs&>(recorded) : realDialogs, *random};

    PlayWindow form(setup, options, services);
    realDialogs.setParent(&form);
    QObject::connect(&form, &PlayWindow::closed, &app, &QApplication::quit);
    form.show();
    if (!automatic) return app.exec();

    // The automatic run: a list of stages, each waiting for a moment of the
    // game, then acting (keys, screenshot).
    QDir().mkpath(QString::fromStdString(shots));
    auto shot = [&](const char* name) {
        const QString file = QString::fromStdString(shots) + "/" + name + ".png";
        form.grab().save(file);
        std::printf("saved %s\n", qPrintable(file));
    };
    const PlayGame& game = form.game();
    struct Stage {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    std::vector<Stage> stages;
    stages.push_back({[&] { return game.state().currentNumber == 0 && !recorded.messages.empty(); },
                      [&] { type(&form, ' '); }});
    if (setup.betMode) {
        stages.push_back(
            {[&] { return game.screen().labelThemeVisible && !game.screen().labelTheme.empty(); },
             [&] {
                 type(&form, '"');
                 type(&form, 'o');
             }});
        stages.push_back({[&] {
                              return game.screen().labelThemeVisible && !game.screen().labelTheme.empty() &&
                                     game.screen().labelNBQuest != "Question :";
                          },
                          [&] { shot("bet-window"); }});
    }
    stages.push_back(
        {[&] { return game.state().phase == 2 && game.state().charPos > 4; }, [&] { shot("typing"); }});
    stages.push_back({[&] { return game.screen().shape1Visible && game.state().elapsed >= 100; },
                      [&] {
                          type(&form, QChar(0xE9));
                          type(&form, 'p');
                      }});
    stages.push_back({[&] { return game.screen().shape1Visible && game.state().elapsed >= 260; },
                      [&] {
                          type(&form, '2');
                          shot("answer-window");
                      }});
    stages.push_back({[&] {
                          return !game.state().inProgress && game.screen().labelMSGVisible &&
                                 game.state().currentNumber == 1 && !game.screen().shape1Visible;
                      },
                      [&] {
                          shot("judged");
                          // The keys' help (and the betting help in that mode) over the game.
                          form.game().showKeysHelp();
                      }});
    stages.push_back({[&] { return game.screen().helpVisible; },
                      [&] {
                          shot("help-keys");
                          form.game().closeHelp();
                          if (setup.betMode) form.game().showBettingHelp();
                      }});
    if (setup.betMode)
        stages.push_back({[&] { return game.screen().helpVisible; },
                          [&] {
                              shot("help-bet");
                              form.game().closeHelp();
                          }});
    stages.push_back({[&] { return !game.screen().helpVisible; },
                      [&] {
                          // A game of one question goes on to its ranking screen.
                          if (game.state().questionCount > 1) app.quit();
                          else type(&form, ' ');
                      }});
    stages.push_back({[&] { return game.screen().rankingVisible; },
                      [&] {
                          shot("ranking");
                          app.quit();
                      }});
    std::size_t next = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (next < stages.size() && stages[next].ready()) stages[next++].act();
    });
    poll.start(10);
    QTimer::singleShot(60000, &app, &QApplication::quit);
    return app.exec();
}
