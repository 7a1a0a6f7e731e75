#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "PlayWindow.h"
#include "MainMenuWindow.h"
#include "GameWindows.h"
#include "IniFile.h"
#include "PlatformQt.h"
#include "BankChooserDialog.h"
#include "QuestionBank.h"
#include "Recorders.h"
#include "TempDir.h"
#include "ThemeCatalogue.h"

namespace fs = std::filesystem;
using namespace vornel;

namespace {

void makeBank(int questions) {
    auto bank = openBank("BASE.QZB");
    for (int n = 1; n <= questions; ++n) {
        QuestionRecord r;
        r.setQuestion("Question " + std::to_string(n));
        r.setBonneReponse(0, -1);
        writeRecord(*bank, n, r);
    }
    closeBank(*bank);
    ThemeCatalogue c;
    c.setName(0, "Divers");
    writeCatalogue("BASE.prm", c);
    GameOptions stored;
    stored.defaultBank = "BASE.QZB";
    stored.noTips = 1;
    writeOptions(stored);
}

// What the next message box was shown over; the box is answered with OK.
struct NextBox {
    QPointer<QWidget> owner;
    QString text;
    bool shown = false;
};
std::unique_ptr<QTimer> watchNextBox(NextBox& seen) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QObject::connect(timer.get(), &QTimer::timeout, [t = timer.get(), &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        t->stop();
        seen.shown = true;
        seen.owner = box->parentWidget();
        seen.text = box->text();
        box->accept();
    });
    timer->start();
    return timer;
}

}  // namespace

class GameWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void menuToGameAndBackToANewMenu() {
        test::TempDir dir;
        dir.enter();
        makeBank(25);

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
        Options optionsLogic(setup, options, values, services);
        GameWindows windows(setup, options, values, services, optionsLogic);
        QSignalSpy quit(&windows, &GameWindows::quitRequested);

        windows.showMenu(QSize(1024, 768));
        QPointer<MainMenuWindow> first = windows.menu();
        QVERIFY(first && first->isVisible());
        QVERIFY(!first->isFullScreen());
        QVERIFY(QTest::qWaitForWindowActive(first));
        // F11 switches to full screen, kept in the settings file for the
        // next windows.
        QTest::keyClick(first->findChild<QLineEdit*>("TextNomJoueur_0"), Qt::Key_F11);
        QVERIFY(first->isFullScreen());
        QVERIFY(readFullScreen());
        QTest::keyClicks(first->findChild<QLineEdit*>("TextNomJoueur_0"), "alice");
        QTest::mouseClick(first->findChild<QRadioButton*>("OptNbQUESTION_0"), Qt::LeftButton);
        QTest::mouseClick(first->findChild<QPushButton*>("CommandRUN"), Qt::LeftButton);

        // The play window has the game; the menu is unloaded.
        QPointer<PlayWindow> play = windows.playWindow();
        QVERIFY(play && play->isVisible());
        QTRY_VERIFY(first.isNull());
        QCOMPARE(music.commands.back(), std::string("stop"));
        QCOMPARE(play->game().state().questionCount, 20);
        QVERIFY(!fs::exists("BASE.TMP"));
        QCOMPARE(quit.count(), 0);
        QVERIFY(play->isFullScreen());
        QVERIFY(QTest::qWaitForWindowActive(play));
        QTest::keyClick(play, Qt::Key_F11);
        QVERIFY(!play->isFullScreen());
        QVERIFY(!readFullScreen());
        QCOMPARE(play->game().state().currentNumber, 0);  // F11 is no key of the game

        // Abandoning the game brings a new menu, which keeps the name and
        // the number of questions chosen.
        dialogs.answers.push_back(MsgResult::Ok);
        play->game().quitGame();
        QTRY_VERIFY(play.isNull());
        QVERIFY(windows.menu() && windows.menu()->isVisible());
        QCOMPARE(windows.menu()->findChild<QLineEdit*>("TextNomJoueur_0")->text(), QString("ALICE"));
        QCOMPARE(setup.questionCount, 20);
        QVERIFY(windows.menu()->findChild<QRadioButton*>("OptNbQUESTION_0")->isChecked());

        // Closing the menu ends the program; the menu is deleted while the
        // windows still watch it, as at the program's exit.
        QPointer<MainMenuWindow> last = windows.menu();
        last->close();
        QCOMPARE(quit.count(), 1);
        QTRY_VERIFY(last.isNull());
        QCOMPARE(quit.count(), 1);
    }

    // The fourth players' choice prepares the questions as usual, then opens
    // the class game's lobby; « Retour » leaves the mode for a new menu.
    void classGameOpensTheLobbyInsteadOfThePlayWindow() {
        test::TempDir dir;
        dir.enter();
        makeBank(25);
        QVERIFY(writeIniValues("vornelgame.ini", "classe", {{"port", "0"}, {"ecoute", "127.0.0.1"}}));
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
        Options optionsLogic(setup, options, values, services);
        GameWindows windows(setup, options, values, services, optionsLogic);
        windows.showMenu(QSize(1024, 768));
        QPointer<MainMenuWindow> menu = windows.menu();
        auto* classe = menu->findChild<QRadioButton*>("OptionNbJoueurs_3");
        QCOMPARE(classe->text(), QString::fromUtf8("Toute la classe (téléphones)"));
        QTest::mouseClick(classe, Qt::LeftButton, {}, QPoint(5, classe->height() / 2));
        QVERIFY(menu->findChild<QLineEdit*>("TextNomJoueur_0")->isHidden());
        QTest::mouseClick(menu->findChild<QRadioButton*>("OptNbQUESTION_0"), Qt::LeftButton);
        QTest::mouseClick(menu->findChild<QPushButton*>("CommandRUN"), Qt::LeftButton);
        QVERIFY(dialogs.messages.empty());  // no names asked for
        QTRY_VERIFY(menu.isNull());
        QVERIFY(!fs::exists("BASE.TMP"));
        QPointer<QWidget> lobby;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "ClassLobby" && w->isVisible()) lobby = w;
        QVERIFY(lobby);
        QVERIFY(!windows.playWindow());
        QTest::mouseClick(lobby->findChild<QPushButton*>("CommandRetour"), Qt::LeftButton);
        QTRY_VERIFY(lobby.isNull());
        QPointer<MainMenuWindow> last = windows.menu();
        QVERIFY(last && last->isVisible());
        last->close();  // the menu goes before the objects it was given
        QTRY_VERIFY(last.isNull());
    }

    // The options window and the bank chooser are dialogs of the window
    // that opened them: kept in front of it, centred over it, their
    // messages shown over them, and active again after a message.
    void secondaryWindowsBelongToTheirOwner() {
        test::TempDir dir;
        dir.enter();
        makeBank(25);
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
        GameWindows windows(setup, options, values, services, optionsLogic, &dialogs);
        windows.showMenu(QSize(1024, 768));
        MainMenuWindow* menu = windows.menu();
        QVERIFY(QTest::qWaitForWindowActive(menu));

        QTest::mouseClick(menu->findChild<QPushButton*>("CommandOptions"), Qt::LeftButton);
        QPointer<OptionsDialog> opts = menu->optionsDialog();
        QVERIFY(opts && opts->isVisible());
        QCOMPARE(opts->parentWidget(), menu);
        QCOMPARE(opts->windowModality(), Qt::WindowModal);
        QVERIFY(opts->isEnabled());
        QVERIFY(!menu->isEnabled());
        QTRY_COMPARE(QApplication::activeWindow(), opts.data());
        // Centred over the menu as far as the (small offscreen) screen allows.
        QVERIFY(qAbs(opts->geometry().center().y() - menu->geometry().center().y()) <= 2);

        QTest::mouseClick(opts->findChild<QPushButton*>("BoutFile"), Qt::LeftButton);
        QPointer<BankChooserDialog> chooser = opts->findChild<BankChooserDialog*>();
        QVERIFY(chooser && chooser->isVisible());
        QCOMPARE(chooser->parentWidget(), opts.data());
        QCOMPARE(chooser->windowModality(), Qt::WindowModal);
        QVERIFY(chooser->isEnabled());
        QVERIFY(!opts->isEnabled());
        QTRY_COMPARE(QApplication::activeWindow(), chooser.data());
        QVERIFY((chooser->geometry().center() - opts->geometry().center()).manhattanLength() <= 2);

        // Enter presses "&Ouvrir": with no name, the message is the
        // chooser's, and the chooser is the active window afterwards.
        NextBox box;
        const auto watch = watchNextBox(box);
        QTest::keyClick(chooser->findChild<QLineEdit*>("Text1"), Qt::Key_Return);
        QVERIFY(box.shown);
        QCOMPARE(box.text, QString("Vous devez sélectionner un fichier."));
        QCOMPARE(box.owner.data(), chooser.data());
        QVERIFY(chooser->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), chooser.data());

        // Escape cancels the chooser: the options window is enabled and
        // active again, still over the disabled menu.
        QTest::keyClick(chooser.data(), Qt::Key_Escape);
        QTRY_VERIFY(chooser.isNull());
        QVERIFY(opts->isEnabled());
        QVERIFY(!menu->isEnabled());
        QTRY_COMPARE(QApplication::activeWindow(), opts.data());

        // Escape does not leave the options window (it has no cancel);
        // Enter presses "&Retour au Menu principal".
        QTest::keyClick(opts.data(), Qt::Key_Escape);
        QVERIFY(opts && opts->isVisible());
        NextBox none;
        const auto noWatch = watchNextBox(none);
        QTest::keyClick(opts->findChild<QLineEdit*>("Text1"), Qt::Key_Return);
        QTRY_VERIFY(opts.isNull());
        QVERIFY(menu->isEnabled());
        QVERIFY(!none.shown);
    }
};

QTEST_MAIN(GameWindowsTest)
#include "GameWindowsTest.moc"
