// The real play window, offscreen, on real timers and real key events: whole
// games of three questions, and the keys the window must route.

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "ControllerHub.h"
#include "InputSettings.h"
#include "PlatformQt.h"
#include "PlayWindow.h"
#include "Recorders.h"
#include "TempDir.h"
#include "TestQuestions.h"

using namespace vornel;
using namespace vornel::test;

namespace {

// Answers every message box of the application with `answer`, recording
// its title and text.
class BoxCloser : public QObject {
public:
    // One entry per box closed, in the order they appeared; tests count them to prove that a box
    // did or did not show.
    struct Seen {
        QString title, text;
    };
    QList<Seen> seen;
    // Can be changed between clicks to choose the button; a box without that button is accepted
    // instead.
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    BoxCloser() {
        // A modal box runs its own event loop, so this timer still fires while the window waits on
        // it; each firing closes at most one box and ignores modal widgets that are not message
        // boxes.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen.push_back({box->windowTitle(), box->text()});
            if (QAbstractButton* b = box->button(answer))
                b->click();
            else
                box->accept();
        });
        // Polls every 20 ms from construction, so a closer made before the window catches its
        // welcome box.
        m_timer.start(20);
    }

private:
    QTimer m_timer;
};

// Sends only presses, one per character, with no release and no native scan code; every character
// but space carries Key_unknown, so the window has only the text to route these by.
void type(QWidget* target, const QString& text) {
    for (QChar c : text) {
        const int key = c == ' ' ? int(Qt::Key_Space) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
}

}  // namespace

class PlayWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDir> m_dir;
    RecordingSound m_sound;
    RecordingMusic m_music;
    RecordingBeeper m_beeper;
    RecordingLauncher m_launcher;
    QtDialogs m_dialogs;
    ScriptedRandom m_random;
    GameSetup m_setup;
    GameOptions m_options;

    Services services() { return Services{m_sound, m_music, m_beeper, m_launcher, m_dialogs, m_random}; }

    // Three questions in BASE.TMP, drawn in file order; correct answers 1, 2, 3.
    void prepare(int players, bool bet) {
        // Each call replaces the previous temporary directory and enters the new one, so every
        // test writes its bank into a fresh directory.
        m_dir = std::make_unique<TempDir>();
        m_dir->enter();
        std::vector<QuestionRecord> records;
        for (int k = 1; k <= 3; ++k) {
            // The last argument follows k as well: in the bet test question 2 is announced on the
            // theme named 2, Arts.
            auto r =
                makeQuestion("Question numéro " + std::to_string(k) + " ?", {"un", "deux", "trois"}, k, k);
            r.setExplic("Explication " + std::to_string(k));
            records.push_back(r);
        }
        writeBank("BASE.TMP", records);
        // One scripted draw per question.
        m_random.ints = {1, 1, 1};
        m_setup = GameSetup{};
        m_setup.bankName = "BASE.QZB";
        m_setup.themeNames.setName(1, "Cinéma");
        m_setup.themeNames.setName(2, "Arts");
        m_setup.themeNames.setName(3, "Sports");
        m_setup.playerCount = players;
        // Names are padded to ten characters; the messages show them trimmed, as BOB.
        m_setup.playerNames = {"ALICE     ", "BOB       ", "CHLOE     "};
        m_setup.questionCount = 3;
        m_setup.betMode = bet;
        m_setup.soundOff = true;
        m_setup.answerDelay = 10;  // the fastest the options allow
        // A factor of 6 gives a display interval of 8, which counts as 60 ms a tick, keeping the
        // typing pauses short.
        m_setup.speedFactor = 6.0f;
    }

    static QString text(PlayWindow& f, const char* name) { return f.findChild<QLabel*>(name)->text(); }

    // Space bar, bets typed in the bet window, then waits for the answer window.
    void openAnswerWindow(PlayWindow& form, QWidget* keys, const QString& bets) {
        const PlayGame& game = form.game();
        // The space bar must advance the question number by one before anything else is awaited.
        const int number = game.state().currentNumber + 1;
        type(keys, " ");
        QTRY_COMPARE_WITH_TIMEOUT(game.state().currentNumber, number, 3000);
        // Bet keys are sent only once the bet window's theme label shows.
        if (!bets.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(form.findChild<QLabel*>("LabelTheme")->isVisible(), 3000);
            type(keys, bets);
        }
        // The time bar Shape1 shows only with the answer window; the long wait leaves room for the
        // bet window and the typing pauses before it.
        QTRY_VERIFY_WITH_TIMEOUT(form.findChild<QFrame*>("Shape1")->isVisible(), 10000);
    }
    void waitJudged(PlayWindow& form) {
        // Judging is over once the game is no longer in progress, and the time bar must then be
        // hidden.
        QTRY_VERIFY_WITH_TIMEOUT(!form.game().state().inProgress, 5000);
        QVERIFY(!form.findChild<QFrame*>("Shape1")->isVisible());
    }
    void playQuestion(PlayWindow& form, QWidget* keys, const QString& bets, const QString& answers) {
        openAnswerWindow(form, keys, bets);
        type(keys, answers);
        waitJudged(form);
    }

private slots:
    void twoPlayersPlayAWholeGame() {
        prepare(2, false);
        BoxCloser closer;
        Services s = services();
        PlayWindow form(m_setup, m_options, s);
        QSignalSpy closed(&form, &PlayWindow::closed);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QString::fromUtf8("Fenêtre de jeu de VORNEL"));
        // The window consumes the temporary bank: the file must be gone once the window shows.
        QVERIFY(!QFile::exists("BASE.TMP"));
        // Exactly one box, the welcome message naming each player's keys, opens at the start.
        QTRY_COMPARE(closer.seen.size(), 1);
        QCOMPARE(closer.seen[0].title, QString("Vornel"));
        QVERIFY(closer.seen[0].text.contains("BOB joue avec les touches I, O, P du clavier.\n"));
        QVERIFY(form.findChild<QLabel*>("LabelJoueurNom_1")->isVisible());
        // Player labels are indexed from 0, so LabelJoueurNom_2, the third player's, stays hidden
        // with two players.
        QVERIFY(!form.findChild<QLabel*>("LabelJoueurNom_2")->isVisible());
        // Without bet mode the bet button is hidden.
        QVERIFY(!form.findChild<QPushButton*>("CommandPari")->isVisible());

        // Keys reach the game whatever control has the focus; the space bar
        // never presses a button.
        auto* text1 = form.findChild<QLineEdit*>("Text1");
        auto* quit = form.findChild<QPushButton*>("CommandQuit");
        // Keys are sent to the quit button, yet the space and the answers must reach the game: &
        // is ALICE's first key and o BOB's second.
        playQuestion(form, quit, {}, QString::fromUtf8("&o"));  // 1 right, 2 wrong
        // Still one box: the space on the quit button did not open the abandon question.
        QCOMPARE(closer.seen.size(), 1);
        // After judging, each answer column shows the number of the key pressed.
        QCOMPARE(text(form, "LabelJoueurREP_0"), QString("1"));
        QCOMPARE(text(form, "LabelJoueurREP_1"), QString("2"));
        // A non-breaking space separates the number from the percent sign.
        QCOMPARE(text(form, "LabelPourcentage_0"), QString::fromUtf8("100\u00A0%"));
        QCOMPARE(text(form, "LabelPourcentage_1"), QString::fromUtf8("0\u00A0%"));
        QCOMPARE(text(form, "TextExplication"), QString("Explication 1"));
        QVERIFY(form.findChild<QLabel*>("TextRep_0")->font().bold());
        // At 100 % the bar fills its background to within 3 pixels.
        QVERIFY(form.findChild<QFrame*>("PictureBarre_0")->height() >
                form.findChild<QFrame*>("PictureBack_0")->height() - 3);
        // Answer keys never land in the line edit.
        QVERIFY(text1->text().isEmpty());

        // é is ALICE's second key and p BOB's third, against a right answer of 2.
        playQuestion(form, text1, {}, QString::fromUtf8("\u00e9p"));  // 1 right, 2 wrong
        QCOMPARE(text(form, "LabelNBQuest"), QString("Question : 2 / 3"));
        // Player 3's keys do nothing in a game of two.
        openAnswerWindow(form, text1, {});
        // Sent as plain text with no scan code; the third slot keeps answer 0 and an empty column.
        type(text1, "123");
        QCOMPARE(text(form, "LabelJoueurREP_2"), QString());
        QCOMPARE(form.game().state().players[2].answer, 0);
        // The double quote is ALICE's third key and p BOB's third; both match answer 3.
        type(text1, QString::fromUtf8("\"p"));  // both right
        waitJudged(form);
        QCOMPARE(text(form, "LabelPourcentage_0"), QString::fromUtf8("100\u00A0%"));
        // BOB has 1 right out of 3: 33 %, rounded down.
        QCOMPARE(text(form, "LabelPourcentage_1"), QString::fromUtf8("33\u00A0%"));
        QTRY_COMPARE(text(form, "LabelMSG"), QString("Appuyez sur ESPACE pour terminer la partie"));
        QVERIFY(text1->text().isEmpty());

        // This space ends the game and brings up the ranking frame, with no box.
        type(text1, " ");
        // The ranking screen, then "Menu" closes the window.
        auto* ranking = form.findChild<QFrame*>("FrameClassement");
        QTRY_VERIFY(ranking->isVisible());
        QCOMPARE(closer.seen.size(), 1);
        QVERIFY(text(form, "LabelClassement").contains("ALICE"));
        // Menu closes the window, emits closed once and asks for no replay.
        QTest::mouseClick(form.findChild<QPushButton*>("CommandMenu"), Qt::LeftButton);
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY(!form.game().replayRequested());
        QVERIFY(!form.isVisible());
    }

    // A question of two answers: two boxes, and the third key is no answer.
    void twoAnswerQuestionHidesTheThirdBox() {
        prepare(1, false);
        // prepare's three-question bank is removed so that this two-question bank replaces it.
        std::filesystem::remove("BASE.TMP");
        // An empty third answer makes a two-answer question; the right answer is 2.
        writeBank("BASE.TMP", {makeQuestion("La Terre est plate.", {"Vrai", "Faux", ""}, 2),
                               makeQuestion("Question ?", {"un", "deux", "trois"}, 3)});
        m_random.ints = {1, 1};
        m_setup.questionCount = 2;
        BoxCloser closer;
        Services s = services();
        PlayWindow form(m_setup, m_options, s);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(closer.seen.size(), 1);
        auto* text1 = form.findChild<QLineEdit*>("Text1");
        openAnswerWindow(form, text1, {});
        QVERIFY(form.findChild<QLabel*>("TextRep_1")->isVisible());
        QVERIFY(!form.findChild<QLabel*>("TextRep_2")->isVisible());
        QVERIFY(!form.findChild<QLabel*>("LabelNumRep_2")->isVisible());
        // The double quote is ALICE's third key; on a two-answer question it leaves her answer at
        // 0.
        type(text1, "\"");
        QCOMPARE(form.game().state().players[0].answer, 0);
        // é, her second key, picks Faux, the right answer.
        type(text1, QString::fromUtf8("\u00e9"));
        waitJudged(form);
        QCOMPARE(text(form, "LabelJoueurREP_0"), QString("2"));
        QCOMPARE(text(form, "LabelPourcentage_0"), QString::fromUtf8("100\u00A0%"));

        playQuestion(form, text1, {}, "\"");
        // The third box comes back for a three-answer question.
        QVERIFY(form.findChild<QLabel*>("TextRep_2")->isVisible());
        QCOMPARE(text(form, "LabelJoueurREP_0"), QString("3"));
    }

    // Keys with their place on the keyboard: the place decides, whatever
    // they type.
    void keysByPlace() {
        prepare(3, false);
        BoxCloser closer;
        Services s = services();
        PlayWindow form(m_setup, m_options, s);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(closer.seen.size(), 1);
        auto* text1 = form.findChild<QLineEdit*>("Text1");
        openAnswerWindow(form, text1, {});
        // Sends a press with a native scan code, as a real keyboard does; the returned acceptance
        // is not checked.
        auto press = [&](int key, quint32 scanCode, const QString& typed) {
            QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, scanCode, 0, 0, typed);
            QApplication::sendEvent(text1, &e);
            return e.isAccepted();
        };
        const auto& players = form.game().state().players;
        press(Qt::Key_1, 10, "1");  // the top row of a QWERTY keyboard: player 1
        QCOMPARE(players[0].answer, 1);
        QCOMPARE(players[2].answer, 0);
        press(Qt::Key_Down, 88, {});  // the keypad's 2 without Num Lock
        QCOMPARE(players[2].answer, 2);
        press(Qt::Key_I, 31, "I");  // Caps Lock on
        QCOMPARE(players[1].answer, 1);
        press(Qt::Key_Ampersand, 16, "&");  // "&" typed elsewhere is nobody's key
        // ALICE's answer stays 1: scan code 16 is not her key's place, whatever its text.
        QCOMPARE(players[0].answer, 1);
        waitJudged(form);
        // ALICE 1, BOB 1, CHLOE 2, in that order.
        QCOMPARE(
            text(form, "LabelJoueurREP_0") + text(form, "LabelJoueurREP_1") + text(form, "LabelJoueurREP_2"),
            QString("112"));
    }

    // Keys and a buzzer chosen in the keys window: the welcome message names
    // them, the buzzer answers, and unplugged its player keeps the keys.
    void ownKeysAndBuzzerFromTheSettingsFile() {
        prepare(2, false);
        InputSettings chosen;
        // Player 0's first key becomes scan code 24, typing a and shown as A; the change must be
        // accepted.
        QVERIFY(changeKey(chosen.keys, 0, 1, {24, U'a', "A"}).accepted);
        // Player 1 gets the controller named buzz with buttons 0, 1 and 2; button 2 answers 3
        // below.
        chosen.controllers[1] = ControllerChoice{"buzz", "Buzz rouge", {0, 1, 2}};
        // Written before the window is built, and the window must pick it up.
        QVERIFY(writeInputSettings(chosen));
        ScriptedControllers pads;
        // Device 6 is plugged in and the hub polled before the window exists, so the welcome
        // message can name the pad.
        pads.add(6, "buzz", "Buzz rouge");
        ControllerHub hub(pads);
        hub.pollNow();

        BoxCloser closer;
        Services s = services();
        PlayWindow form(m_setup, m_options, s);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(closer.seen.size(), 1);
        // Only ALICE's first key changed; her other keys keep their labels 2 and 3.
        QVERIFY(closer.seen[0].text.contains("ALICE joue avec les touches A, 2, 3 du clavier.\n"));
        QVERIFY(closer.seen[0].text.contains(QString::fromUtf8(
            "BOB joue avec la manette «\u00A0Buzz rouge\u00A0» ou les touches I, O, P du clavier.\n")));

        auto* text1 = form.findChild<QLineEdit*>("Text1");
        openAnswerWindow(form, text1, {});
        QKeyEvent a(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, 24, 0, 0, "q");  // A's place on AZERTY
        QApplication::sendEvent(text1, &a);
        // Button 2 of the pad, polled by hand, answers 3 for BOB.
        pads.press(6, 2);
        hub.pollNow();
        waitJudged(form);
        QCOMPARE(text(form, "LabelJoueurREP_0"), QString("1"));
        QCOMPARE(text(form, "LabelJoueurREP_1"), QString("3"));

        // With the pad unplugged, BOB's keyboard keys must still answer.
        pads.remove(6, "buzz");
        hub.pollNow();
        openAnswerWindow(form, text1, {});
        type(text1, "o");
        waitJudged(form);
        QCOMPARE(text(form, "LabelJoueurREP_1"), QString("2"));
        // Command3 opens the keys' help.
        QTest::mouseClick(form.findChild<QPushButton*>("Command3"), Qt::LeftButton);
        // The keys' help is a screen of the window, in large type.
        QTRY_VERIFY(form.findChild<QFrame*>("FrameAide")->isVisible());
        QVERIFY(text(form, "LabelAide").contains("BOB joue avec les touches I, O, P du clavier."));
        QTest::mouseClick(form.findChild<QPushButton*>("CommandFermer"), Qt::LeftButton);
        QTRY_VERIFY(!form.findChild<QFrame*>("FrameAide")->isVisible());
    }

    // From a small screen to a projector, with one to three players: the
    // window keeps its proportions, the question and the percentages
    // ("100 %" after a right answer) are at least 4 % of the window's height
    // and the answers not much less, and the boxes neither overlap nor leave
    // the window. Each window grows through the sizes and shrinks back.
    void readableAtEverySize_data() {
        QTest::addColumn<int>("players");
        // One row per player count, from 1 to 3.
        for (int players = 1; players <= 3; ++players) QTest::addRow("%d players", players) << players;
    }
    void readableAtEverySize() {
        QFETCH(int, players);
        const QList<QSize> growing = {QSize(800, 600),   QSize(1024, 768),  QSize(1366, 768),
                                      QSize(1920, 1080), QSize(2560, 1440), QSize(3840, 2160)};
        QList<QSize> sizes = growing;
        // Appends the sizes back down, skipping the largest, so 11 sizes run from 800x600 up to
        // 3840x2160 and back.
        for (auto s = growing.rbegin() + 1; s != growing.rend(); ++s) sizes.append(*s);
        prepare(players, true);
        BoxCloser closer;
        Services s = services();
        PlayWindow form(m_setup, m_options, s);
        form.resize(sizes.front());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(closer.seen.size(), 1);
        auto* text1 = form.findChild<QLineEdit*>("Text1");
        // In bet mode ALICE bets and answers with her first key, the right one for question 1.
        playQuestion(form, text1, "&", "&");
        // Playing must not change the window's size.
        QCOMPARE(form.size(), sizes.front());
        QCOMPARE(text(form, "LabelPourcentage_0"), QString::fromUtf8("100\u00A0%"));

        for (const QSize size : sizes) {
            form.resize(size);
            QTRY_COMPARE(form.size(), size);
            const QString at = QString(" at %1x%2").arg(size.width()).arg(size.height());
            auto says = [&](const QString& what) { return (what + at).toUtf8(); };
            const int h = size.height();
            // Fonts are measured in pixels; at 768 pixels high, 4 % is 30.72 and 3.4 % is 26.1.
            auto fontPx = [&](const char* name) {
                return form.findChild<QWidget*>(name)->font().pixelSize();
            };
            QVERIFY2(fontPx("TextQuestion") >= 0.04 * h,
                     says(QString::number(fontPx("TextQuestion"))).constData());
            for (const char* name : {"TextRep_0", "TextRep_1", "TextRep_2"})
                QVERIFY2(fontPx(name) >= 0.034 * h, says(name).constData());
            for (int i = 0; i < players; ++i) {
                const QByteArray name = "LabelPourcentage_" + QByteArray::number(i);
                QVERIFY2(fontPx(name.constData()) >= 0.04 * h, says(name.constData()).constData());
            }

            // The boxes of the window, in window coordinates.
            QList<QPair<QString, QRect>> boxes;
            for (const char* name :
                 {"LabelNBQuest", "Label2", "LabelAuteur", "CommandPari", "Command3", "CommandQuit", "Frame1",
                  "TextQuestion", "TextRep_0", "TextRep_1", "TextRep_2", "LabelNumRep_0", "LabelNumRep_1",
                  "LabelNumRep_2", "ImageQuestion", "TextExplication", "LabelMSG"}) {
                auto* w = form.findChild<QWidget*>(name);
                // Labels that do not wrap must fit their text on one line.
                if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap())
                    QVERIFY2(QFontMetrics(l->font()).horizontalAdvance(l->text()) <= l->width(),
                             says(name).constData());
                // Each box is mapped to window coordinates, so boxes with different parents can be
                // compared.
                boxes.append({name, QRect(w->mapTo(&form, QPoint(0, 0)), w->size())});
            }
            // The time bar at its full width.
            const QRect bar = form.findChild<QWidget*>("Shape1")->geometry();
            boxes.append(
                {"Shape1", QRect(bar.topLeft(), QSize(qRound(4815 / 15.0 * h / 768.0), bar.height()))});
            const QRect window(QPoint(0, 0), size);
            // Every box must lie inside the window, and no two may intersect.
            for (int i = 0; i < boxes.size(); ++i) {
                QVERIFY2(window.contains(boxes[i].second), says(boxes[i].first).constData());
                for (int j = i + 1; j < boxes.size(); ++j)
                    QVERIFY2(!boxes[i].second.intersects(boxes[j].second),
                             says(boxes[i].first + " / " + boxes[j].first).constData());
            }
            // Texts fit their boxes; names and percentages their columns.
            for (const char* name :
                 {"TextQuestion", "TextRep_0", "TextRep_1", "TextRep_2", "TextExplication"}) {
                auto* l = form.findChild<QLabel*>(name);
                // Measured both with the font's wrapped bounding rectangle and with the label's
                // own heightForWidth.
                const QRect r = QFontMetrics(l->font()).boundingRect(
                    l->contentsRect(), Qt::TextWordWrap | int(l->alignment()), l->text());
                QVERIFY2(r.height() <= l->contentsRect().height(), says(name).constData());
                QVERIFY2(l->heightForWidth(l->width()) <= l->height(),
                         says(name).constData());  // as the label lays it out
            }
            for (const char* name :
                 {"LabelJoueurNom_0", "LabelJoueurNom_1", "LabelJoueurNom_2", "LabelPourcentage_0",
                  "LabelPourcentage_1", "LabelPourcentage_2", "LabelPointsPari_0", "LabelPointsPari_1",
                  "LabelResultat_0", "LabelResultat_2"}) {
                auto* l = form.findChild<QLabel*>(name);
                // The last character is the player index; labels of absent players are skipped, so
                // LabelResultat_2 is checked only with three players.
                if (name[std::strlen(name) - 1] - '0' >= players) continue;
                QVERIFY2(QFontMetrics(l->font()).horizontalAdvance(l->text()) <= l->width(),
                         says(name).constData());
                // Two pixels of slack on the line height.
                QVERIFY2(QFontMetrics(l->font()).height() <= l->height() + 2, says(name).constData());
            }
        }
    }

    // The explanation is always shown whole and a long question keeps a
    // margin inside its frame: explanations from one line to the longest a
    // record holds (200 characters, in capitals, with line breaks), each at
    // the smallest window, 1024x768, 1280x720 and 1920x1080. The
    // explanation's type stays at 2 % of the window's height or more (22
    // pixels on a 1080p screen).
    void explanationAlwaysWholeAndQuestionInsideItsFrame() {
        const std::string question =
            "Dans quel film de 1936, tourné en partie sur le Vieux-Port de Marseille et adapté d'une pièce à "
            "succès, un jeune homme quitte le bar de son père pour embarquer sur un voilier pour les "
            "îles\u00A0?";
        // From one line to a long text, one with long words, one in capitals and one with CRLF
        // breaks.
        const std::vector<std::string> explanations = {
            "Réponse exacte.",
            "Le film est sorti en 1936, trois ans après la pièce jouée à Paris.",
            "Le film est sorti en 1936, trois ans après la pièce jouée à Paris. Le rôle principal y était "
            "tenu "
            "par le même acteur qu'au théâtre.",
            "Anticonstitutionnellement, les cinématographes électromécaniques transformèrent l'industrie "
            "cinématographique internationale\u00A0: les établissements spécialisés multiplièrent les "
            "représentations.",
            "LE GRAND CAFÉ DU BOULEVARD DES CAPUCINES ACCUEILLIT LA PREMIÈRE SÉANCE PUBLIQUE ET PAYANTE LE "
            "28 "
            "DÉCEMBRE 1895\u00A0: TRENTE-TROIS SPECTATEURS Y DÉCOUVRIRENT DIX FILMS TRÈS COURTS, DONT LA "
            "SORTIE "
            "D'USINE.",
            "Auteur\u00A0: Marcel Pagnol.\r\nRéalisation\u00A0: Marc Allégret, d'après la pièce jouée à "
            "Paris en "
            "1929.\r\nMusique\u00A0: Vincent Scotto.\r\nTournage\u00A0: Marseille et Toulon.\r\nSuite\u00A0: "
            "César, en "
            "1936, réalisé par l'auteur.",
        };
        prepare(1, false);
        std::filesystem::remove("BASE.TMP");
        std::vector<QuestionRecord> records;
        for (const std::string& e : explanations) {
            auto r = makeQuestion(
                question,
                {"Marius, le fils du patron du bar de la Marine, qui rêve de partir en mer vers les "
                 "îles lointaines depuis son enfance",
                 "Fanny", "César"},
                1);
            r.setExplic(e);
            QCOMPARE(r.explic(), e);  // the record holds it whole
            records.push_back(r);
        }
        writeBank("BASE.TMP", records);
        // One draw per record.
        m_random.ints.assign(records.size(), 1);
        m_setup.questionCount = static_cast<int>(records.size());
        BoxCloser closer;
        Services s = services();
        PlayWindow form(m_setup, m_options, s);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(closer.seen.size(), 1);
        auto* text1 = form.findChild<QLineEdit*>("Text1");
        auto* explication = form.findChild<QLabel*>("TextExplication");
        auto* textQuestion = form.findChild<QLabel*>("TextQuestion");
        // The smallest size the window allows must still be 640x480 or more.
        const QSize smallest = form.minimumSize();
        QVERIFY(smallest.width() >= 640 && smallest.height() >= 480);
        int mostQuestionLines = 0;
        // Whole as soon as it shows, and the right answer, now in bold, too.
        // As the label lays its lines out, and within the font's bounding rectangle.
        auto fitsItsBox = [](QLabel* l) {
            const QRect inner = l->contentsRect();
            return l->heightForWidth(l->width()) <= l->height() &&
                   inner.contains(QFontMetrics(l->font()).boundingRect(
                       inner, Qt::TextWordWrap | int(l->alignment()), l->text()));
        };
        auto* rightAnswer = form.findChild<QLabel*>("TextRep_0");
        for (const std::string& e : explanations) {
            // & is ALICE's first key, the right answer of every record.
            playQuestion(form, text1, {}, "&");
            QVERIFY(explication->isVisible());
            QVERIFY(fitsItsBox(explication));
            QVERIFY(rightAnswer->font().bold());
            QVERIFY(fitsItsBox(rightAnswer));
            // Compared without spaces, non-breaking spaces and line breaks, so re-wrapping and
            // dropped CRs do not count, but every other character must show.
            QCOMPARE(explication->text().remove('\n').remove(' ').remove(QChar(0xA0)),
                     QString::fromStdString(e).remove('\r').remove('\n').remove(' ').remove(QChar(0xA0)));
            for (const QSize size : {smallest, QSize(1024, 768), QSize(1280, 720), QSize(1920, 1080)}) {
                form.resize(size);
                QTRY_COMPARE(form.size(), size);
                const QString what = QString("%1 at %2x%3")
                                         .arg(explication->text().left(20))
                                         .arg(size.width())
                                         .arg(size.height());
                QVERIFY2(fitsItsBox(explication), qPrintable(what));
                QVERIFY2(fitsItsBox(rightAnswer), qPrintable(what));
                QVERIFY2(explication->font().pixelSize() >= 0.02 * size.height(),
                         qPrintable(what + " " + QString::number(explication->font().pixelSize())));
                // The question's text keeps 6 design pixels off its 3-pixel frame, 8 at the sides.
                const double scale = size.height() / 768.0;
                // At 768 high the margins are 11 and 9 pixels; at 1080, with a scale of 1.40625,
                // they are 14 and 11.
                const int mx = 3 + qRound(8 * scale), my = 3 + qRound(6 * scale);
                const QRect q = QFontMetrics(textQuestion->font())
                                    .boundingRect(textQuestion->contentsRect(),
                                                  Qt::TextWordWrap | int(textQuestion->alignment()),
                                                  textQuestion->text());
                QVERIFY2(textQuestion->rect().adjusted(mx, my, -mx, -my).contains(q), qPrintable(what));
                // The question's line count is its wrapped height over the line spacing.
                mostQuestionLines = std::max(mostQuestionLines,
                                             q.height() / QFontMetrics(textQuestion->font()).lineSpacing());
            }
        }
        // At least one size wraps the question to five lines or more, so the margin check covers a
        // long wrapped question.
        QVERIFY(mostQuestionLines >= 5);
    }

    void threePlayersBetAndQuit() {
        prepare(3, true);
        BoxCloser closer;
        Services s = services();
        PlayWindow form(m_setup, m_options, s);
        QSignalSpy closed(&form, &PlayWindow::closed);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(closer.seen.size(), 1);
        // Bet mode shows the bet button.
        QVERIFY(form.findChild<QPushButton*>("CommandPari")->isVisible());
        auto* text1 = form.findChild<QLineEdit*>("Text1");

        // Question 1 (answer 1): bets 3, 2 and 1; ALICE right, BOB wrong, CHLOE
        // right on the keypad (a key event with its text, then one without).
        openAnswerWindow(form, text1, QString::fromUtf8("\"o"));
        // & answers 1 for ALICE and p answers 3 for BOB.
        type(text1, "&p");
        // The keypad's 3 sets CHLOE's answer to 3; answers can still change until judged.
        QTest::keyClick(text1, Qt::Key_3, Qt::KeypadModifier);
        QCOMPARE(form.game().state().players[2].answer, 3);
        // A keypad 1 press with no text must still reach CHLOE and replace her 3.
        QKeyEvent bare(QEvent::KeyPress, Qt::Key_1, Qt::KeypadModifier, QString());
        QApplication::sendEvent(text1, &bare);
        QCOMPARE(form.game().state().players[2].answer, 1);
        // Before judging, her column shows * rather than her answer.
        QCOMPARE(text(form, "LabelJoueurREP_2"), QString("*"));
        waitJudged(form);
        QCOMPARE(text(form, "LabelPointsPari_0"), QString("+3"));
        // Losses use the minus sign U+2212, not a hyphen.
        QCOMPARE(text(form, "LabelPointsPari_1"), QString::fromUtf8("\u22122"));
        QCOMPARE(text(form, "LabelPointsPari_2"), QString("+1"));
        // The result row reads as the points lost.
        QCOMPARE(text(form, "LabelResultat_1"), QString::fromUtf8("\u22122"));
        QVERIFY(form.findChild<QLabel*>("LabelResultat_1")->isVisible());
        QVERIFY(!form.findChild<QLabel*>("LabelMult_1")->isVisible());

        // Question 2: the space bar is ignored during the bet window.
        type(text1, " ");
        QTRY_VERIFY(form.findChild<QLabel*>("LabelTheme")->isVisible());
        QVERIFY(text(form, "LabelTheme")
                    .contains(QString::fromUtf8("Faites vos paris sur le thème\u00A0: Arts")));
        QVERIFY(text(form, "LabelTheme").contains(QString::fromUtf8("Misez 1, 2 ou 3 avec vos touches")));
        // Ignored: the question number stays at 2.
        type(text1, " ");
        QCOMPARE(form.game().state().currentNumber, 2);
        // The previous result row is hidden once a new question starts.
        QVERIFY(!form.findChild<QLabel*>("LabelResultat_1")->isVisible());

        // The abandon question: Cancel goes on, OK closes without ranking.
        closer.answer = QMessageBox::Cancel;
        QTest::mouseClick(form.findChild<QPushButton*>("CommandQuit"), Qt::LeftButton);
        // The box is closed inside the click's own event loop, so no wait is needed before
        // counting.
        QCOMPARE(closer.seen.size(), 2);
        QCOMPARE(closer.seen[1].title, QString("Abandon"));
        QCOMPARE(closed.size(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(form.findChild<QFrame*>("Shape1")->isVisible(), 10000);
        // OK closes the window without showing the ranking frame.
        closer.answer = QMessageBox::Ok;
        QTest::mouseClick(form.findChild<QPushButton*>("CommandQuit"), Qt::LeftButton);
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(closer.seen.size(), 3);
        QVERIFY(!form.isVisible());
    }

    void aBetGameRunsToTheRanking() {
        prepare(2, true);
        BoxCloser closer;
        Services s = services();
        PlayWindow form(m_setup, m_options, s);
        QSignalSpy closed(&form, &PlayWindow::closed);
        form.show();
        QTRY_COMPARE(closer.seen.size(), 1);
        auto* text1 = form.findChild<QLineEdit*>("Text1");
        // p is BOB's third key, a bet of 3; ALICE bets nothing and still wins 1 when right.
        playQuestion(form, text1, "p", "&o");     // ALICE +1, BOB -3
        playQuestion(form, text1, "\"i", "\"o");  // ALICE -3, BOB +1 (answer 2)
        // BOB gives no answer and loses 1.
        playQuestion(form, text1, "", "\"");      // ALICE +1, BOB -1
        type(text1, " ");
        QTRY_VERIFY(form.findChild<QFrame*>("FrameClassement")->isVisible());
        const QString table = text(form, "LabelClassement");
        // ALICE is right 2 times out of 3, 66 % rounded down; BOB ends at −3 + 1 − 1 = −3.
        QVERIFY(table.contains(QString::fromUtf8("66\u00a0%")));
        QVERIFY(table.contains(QString::fromUtf8("\u22123")));
        // Rejouer closes the window and asks for a replay.
        QTest::mouseClick(form.findChild<QPushButton*>("CommandRejouer"), Qt::LeftButton);
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY(form.game().replayRequested());
    }
};

QTEST_MAIN(PlayWindowTest)
#include "PlayWindowTest.moc"
