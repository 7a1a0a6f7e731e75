#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <filesystem>

#include "FormJEU.h"
#include "FormMAIN.h"
#include "GameWindows.h"
#include "QuestionBank.h"
#include "Recorders.h"
#include "TempDir.h"
#include "ThemeCatalogue.h"

namespace fs = std::filesystem;
using namespace vornel;

class GameWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void menuToGameAndBackToANewMenu() {
        test::TempDir dir;
        dir.enter();
        {
            auto bank = openBank("BASE.QZB");
            for (int n = 1; n <= 25; ++n) {
                QuestionRecord r;
                r.setQuestion("Question " + std::to_string(n));
                r.setBonneReponse(0, -1);
                writeRecord(*bank, n, r);
            }
        }
        ThemeCatalogue c;
        c.setName(0, "Divers");
        writeCatalogue("BASE.prm", c);
        GameOptions stored;
        stored.defaultBank = "BASE.QZB";
        stored.noTips = 1;
        writeOptions(stored);

        test::RecordingSound sound;
        test::RecordingMusic music;
        test::RecordingBeeper beeper;
        test::RecordingLauncher launcher;
        test::RecordingDialogs dialogs;
        test::ScriptedRandom random;
        Services services{sound, music, beeper, launcher, dialogs, random};
        GameSetup setup;
        GameOptions options;
        LauncherValues values;
        OptionsLogic optionsWindow(setup, options, values, services);
        GameWindows windows(setup, options, values, services, optionsWindow);
        QSignalSpy quit(&windows, &GameWindows::quitRequested);

        windows.showMenu(QSize(1024, 768));
        QPointer<FormMAIN> first = windows.menu();
        QVERIFY(first && first->isVisible());
        QTest::keyClicks(first->findChild<QLineEdit*>("TextNomJoueur_0"), "alice");
        QTest::mouseClick(first->findChild<QRadioButton*>("OptNbQUESTION_0"), Qt::LeftButton);
        QTest::mouseClick(first->findChild<QPushButton*>("CommandRUN"), Qt::LeftButton);

        // The play window has the game; the menu is unloaded.
        QPointer<FormJEU> play = windows.playWindow();
        QVERIFY(play && play->isVisible());
        QTRY_VERIFY(first.isNull());
        QCOMPARE(music.commands.back(), std::string("stop"));
        QCOMPARE(play->game().state().questionCount, 20);
        QVERIFY(!fs::exists("BASE.TMP"));
        QCOMPARE(quit.count(), 0);

        // Abandoning the game brings a new menu, which keeps the name.
        dialogs.answers.push_back(MsgResult::Ok);
        play->game().CommandQuit_Click();
        QTRY_VERIFY(play.isNull());
        QVERIFY(windows.menu() && windows.menu()->isVisible());
        QCOMPARE(windows.menu()->findChild<QLineEdit*>("TextNomJoueur_0")->text(), QString("ALICE"));
        QCOMPARE(setup.questionCount, 50);

        // Closing the menu ends the program; the menu is deleted while the
        // windows still watch it, as at the program's exit.
        QPointer<FormMAIN> last = windows.menu();
        last->close();
        QCOMPARE(quit.count(), 1);
        QTRY_VERIFY(last.isNull());
        QCOMPARE(quit.count(), 1);
    }
};

QTEST_MAIN(GameWindowsTest)
#include "GameWindowsTest.moc"
