#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "ClassFixture.h"
#include "ClassLobbyWindow.h"
#include "ClassPlayWindow.h"
#include "ClassResultsWindow.h"
#include "TempDir.h"

using namespace vornel::classroom;

class ClassWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void lobbyShowsTheAddressCodeAndPlainNames() {
        auto s = fixtureSession(3, false);
        joinPupils(*s, {"Léa", "<b>x</b>&amp;"});
        // The server listens on the loopback address only: that is the one
        // shown, whatever addresses the computer has.
        ClassLobbyWindow lobby(*s, {"169.254.1.1", "192.168.1.20"});
        const QString port = QString::number(s->server->port());
        QCOMPARE(lobby.findChild<QLabel*>("LabelAdresse")->text(), "http://127.0.0.1:" + port);
        QVERIFY(lobby.findChild<QLabel*>("LabelAutresAdresses")->text().isEmpty());
        QVERIFY(
            lobby.findChild<QLabel*>("LabelCode")->text().endsWith(QString::fromStdString(s->game->code())));
        auto* list = lobby.findChild<QListWidget*>("ListeJoueurs");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), QString("<b>x</b>&amp;"));
        QVERIFY(!lobby.findChild<QLabel*>("ImageQR")->pixmap().isNull());
        // Delete on the selected pupil removes them.
        list->setCurrentRow(0);
        QTest::keyClick(&lobby, Qt::Key_Delete);
        QCOMPARE(list->count(), 1);
        QVERIFY(s->game->players()[0].removed);
        QSignalSpy start(&lobby, &ClassLobbyWindow::startRequested);
        QTest::mouseClick(lobby.findChild<QPushButton*>("CommandCommencer"), Qt::LeftButton);
        QCOMPARE(start.count(), 1);
        QTest::mouseClick(lobby.findChild<QPushButton*>("CommandFermer"), Qt::LeftButton);
        QVERIFY(!s->game->registrationOpen());
    }

    void playCountsAnswersAndShowsTheRightOne() {
        auto s = fixtureSession(1, false, 0);
        joinPupils(*s, {"Léa", "Hugo", "Inès"});
        RecordedServices recorded;
        ClassPlayWindow play(*s, recorded.services);
        QTest::keyClick(&play, Qt::Key_Space);
        typeOut(play, *s);
        auto* count = play.findChild<QLabel*>("LabelReponses");
        QCOMPARE(count->text(), QString::fromUtf8("Réponses : 0 / 3"));
        answerAs(*s, 0, 1, 100);
        answerAs(*s, 1, 2, 200);
        play.refresh();
        QCOMPARE(count->text(), QString::fromUtf8("Réponses : 2 / 3"));
        QVERIFY(play.findChild<QLabel*>("TextExplication")->isHidden());
        QTest::keyClick(&play, Qt::Key_Space);  // no time limit: the space bar closes the window
        QCOMPARE(s->cycle->step(), ClassCycle::Step::Shown);
        QVERIFY(play.findChild<QLabel*>("TextRep_0")->styleSheet().contains("border: 5px"));
        QVERIFY(!play.findChild<QLabel*>("TextRep_1")->styleSheet().contains("border: 5px"));
        QVERIFY(
            play.findChild<QLabel*>("ListeMeilleurs")->text().contains(QString::fromUtf8("1. Léa — 100 %")));
        QSignalSpy finished(&play, &ClassPlayWindow::gameFinished);
        QTest::keyClick(&play, Qt::Key_Space);
        QCOMPARE(finished.count(), 1);
    }

    void playTypesTheQuestionOutWithTheGameSoundsAndPicture() {
        vornel::test::TempDir dir;
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(QString::fromStdString((dir.path() / "carte.png").string())));
        std::vector<vornel::QuestionRecord> deck{vornel::QuestionRecord{}, fixtureQuestion(1), fixtureQuestion(2)};
        deck[1].setTypeMedia(10);  // a picture at its own size
        deck[1].setFileMedia("carte.png");
        deck[2].setTypeMedia(1);  // a sound
        deck[2].setFileMedia("cri.wav");
        auto s = fixtureSessionOf(deck, false, 0);
        s->mediaFolder = dir.path();
        joinPupils(*s, {"Léa"});
        RecordedServices recorded;
        recorded.random.ints = {2, 1, 2};
        ClassPlayWindow play(*s, recorded.services);
        play.resize(1280, 720);
        auto* question = play.findChild<QLabel*>("TextQuestion");
        auto* image = play.findChild<QLabel*>("ImageQuestion");

        QTest::keyClick(&play, Qt::Key_Space);
        QCOMPARE(s->cycle->step(), ClassCycle::Step::Typing);
        QVERIFY(recorded.sound.files().at(0).ends_with("Livre.wav"));
        QCOMPARE(recorded.beeper.beeps, 1);  // announces the picture at its own size
        QVERIFY(image->isVisibleTo(&play));
        QCOMPARE(image->pixmap().size(), QSize(40, 30));
        QCOMPARE(question->text(), QString());
        // The phones wait while the question is typed: an answer is refused.
        answerAs(*s, 0, 1, s->server->now());
        QCOMPARE(s->game->answersReceived(), 0);
        for (int k = 0; k < 13; ++k) play.onDisplayTick();  // 9 ticks of pause, then a character a tick
        QCOMPARE(question->text(), QString::fromUtf8("Quel"));
        QVERIFY(recorded.sound.files().at(1).ends_with("clav2.wav"));
        QVERIFY(recorded.sound.files().at(2).ends_with("clav1.wav"));
        typeOut(play, *s);
        QCOMPARE(s->cycle->step(), ClassCycle::Step::Answers);
        QCOMPARE(question->text(), QString::fromUtf8("Quel fleuve traverse Paris ?"));
        QVERIFY(play.findChild<QLabel*>("TextRep_2")->text().endsWith(QString::fromUtf8("Le Rhône")));
        answerAs(*s, 0, 1, s->server->now());
        QCOMPARE(s->game->answersReceived(), 1);
        QTest::keyClick(&play, Qt::Key_Space);  // no time limit: the space bar closes the window
        QCOMPARE(s->cycle->step(), ClassCycle::Step::Shown);
        QVERIFY(image->isVisibleTo(&play));  // the picture stays with its answer

        // Sound effects off: no typing sounds, but the question's own sound plays.
        s->soundOff = true;
        const std::size_t before = recorded.sound.calls.size();
        QTest::keyClick(&play, Qt::Key_Space);
        QVERIFY(!image->isVisibleTo(&play));
        typeOut(play, *s);
        QCOMPARE(recorded.sound.calls.size(), before + 1);
        QVERIFY(recorded.sound.files().back().ends_with("cri.wav"));
    }

    void resultsAreSavedOnlyWhenAsked() {
        vornel::test::TempDir dir;
        auto s = fixtureSession(1, true, 0);
        joinPupils(*s, {"Léa", "Hugo"});
        s->server->deliver(s->cycle->space(0));
        s->server->deliver(s->cycle->tick(betWindowLength()));
        answerAs(*s, 1, 1, 3000);
        s->server->deliver(s->cycle->space(4000));
        ClassResultsWindow results(*s, dir.path());
        auto* table = results.findChild<QTableWidget*>("TableClassement");
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 1)->text(), QString("Hugo"));
        QCOMPARE(table->columnCount(), 7);  // with the betting columns
        QVERIFY(!std::filesystem::exists(dir.path() / "resultats"));
        QTest::mouseClick(results.findChild<QPushButton*>("CommandEnregistrer"), Qt::LeftButton);
        int files = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path() / "resultats")) {
            ++files;
            QVERIFY(e.path().filename().string().starts_with("classe_"));
            QVERIFY(e.path().filename().string().find("_BASE.") != std::string::npos);
        }
        QCOMPARE(files, 2);
        QVERIFY(results.findChild<QLabel*>("LabelEnregistre")->text().contains("resultats"));
    }
};

QTEST_MAIN(ClassWindowsTest)
#include "ClassWindowsTest.moc"
