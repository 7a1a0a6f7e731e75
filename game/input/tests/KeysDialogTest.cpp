// The keys window offscreen: keys changed and refused, the standard keys
// back, a controller given by one of its buttons, the test area, and what
// OK and Annuler keep.

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "ControllerHub.h"
#include "KeysDialog.h"
#include "Recorders.h"
#include "TempDir.h"

using namespace vornel;

namespace {
void press(QWidget* w, int key, quint32 scanCode, const QString& text) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, scanCode, 0, 0, text);
    QApplication::sendEvent(w, &e);
}
QString text(QWidget* w, const char* name) {
    if (auto* b = w->findChild<QPushButton*>(name)) return b->text();
    return w->findChild<QLabel*>(name)->text();
}
}  // namespace

class KeysDialogTest : public QObject {
    Q_OBJECT
private slots:
    void keysAndControllersChosenTriedAndKept() {
        test::TempDir dir;
        const auto ini = dir / "vornelgame.ini";
        test::RecordingDialogs dialogs;
        test::ScriptedControllers pads;
        pads.add(4, "buzz", "Buzz rouge");
        ControllerHub hub(pads);
        hub.pollNow();

        KeysDialog w(dialogs, ini);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QString("Touches et manettes"));
        QCOMPARE(text(&w, "TextTouche_3"), QString("I"));
        QCOMPARE(text(&w, "TextTouche_8"), QString::fromUtf8("3 (pavé)"));
        QCOMPARE(text(&w, "LabelManette_1"), QString("Aucune manette"));

        // Player 2's answer 1 becomes A.
        QTest::mouseClick(w.findChild<QPushButton*>("TextTouche_3"), Qt::LeftButton);
        QCOMPARE(text(&w, "TextTouche_3"), QString::fromUtf8("…"));
        press(&w, Qt::Key_Shift, 50, {});  // Shift on its way to a capital is no key
        QCOMPARE(text(&w, "TextTouche_3"), QString::fromUtf8("…"));
        press(&w, Qt::Key_A, 24, "a");
        QCOMPARE(text(&w, "TextTouche_3"), QString("A"));
        // The same key for player 1: refused with a message.
        QTest::mouseClick(w.findChild<QPushButton*>("TextTouche_0"), Qt::LeftButton);
        press(&w, Qt::Key_A, 24, "a");
        QCOMPARE(dialogs.messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(dialogs.messages[0].title), QString("Touches et manettes"));
        QCOMPARE(
            QString::fromStdString(dialogs.messages[0].text),
            QString::fromUtf8(
                "La touche A est déjà celle du joueur 2 pour la réponse 1\u00A0: choisissez une autre touche."));
        QCOMPARE(text(&w, "TextTouche_0"), QString("1"));

        // The test area lights the player and answer of a key.
        press(&w, Qt::Key_A, 24, "a");
        QCOMPARE(text(&w, "LabelEssai"), QString("Joueur 2, réponse 1 (touche A)"));
        QVERIFY(w.findChild<QLabel*>("LabelEssai_3")->styleSheet() !=
                w.findChild<QLabel*>("LabelEssai_0")->styleSheet());

        // The buzzer becomes player 2's; its buttons answer for them.
        QTest::mouseClick(w.findChild<QPushButton*>("CommandManette_1"), Qt::LeftButton);
        QCOMPARE(text(&w, "LabelManette_1"), QString::fromUtf8("Appuyez sur un de ses boutons…"));
        // Escape gives up the waiting only; the window and its changes stay.
        press(&w, Qt::Key_Escape, 9, "\x1b");
        QVERIFY(w.isVisible());
        QCOMPARE(text(&w, "LabelManette_1"), QString("Aucune manette"));
        QCOMPARE(text(&w, "TextTouche_3"), QString("A"));
        QTest::mouseClick(w.findChild<QPushButton*>("CommandManette_1"), Qt::LeftButton);
        pads.press(4, 7, "buzz");
        hub.pollNow();
        QCOMPARE(text(&w, "LabelManette_1"), QString("Buzz rouge"));
        pads.press(4, 2, "buzz");
        hub.pollNow();
        QCOMPARE(text(&w, "LabelEssai"), QString("Joueur 2, réponse 3 (Buzz rouge, bouton 2)"));
        pads.remove(4, "buzz");
        hub.pollNow();
        QCOMPARE(text(&w, "LabelManette_1"), QString::fromUtf8("Buzz rouge (débranchée)"));

        QTest::mouseClick(w.findChild<QPushButton*>("CommandOK"), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        const InputSettings kept = readInputSettings(ini);
        QCOMPARE(QString::fromStdString(kept.keys.keys[1][0].label), QString("A"));
        QVERIFY(kept.controllers[1].has_value());
        QCOMPARE(QString::fromStdString(kept.controllers[1]->name), QString("Buzz rouge"));

        // "Par défaut" brings the standard keys back; Annuler keeps nothing.
        KeysDialog again(dialogs, ini);
        again.show();
        QCOMPARE(text(&again, "TextTouche_3"), QString("A"));
        QTest::mouseClick(again.findChild<QPushButton*>("CommandDefaut"), Qt::LeftButton);
        QCOMPARE(text(&again, "TextTouche_3"), QString("I"));
        QTest::mouseClick(again.findChild<QPushButton*>("CommandAnnuler"), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(readInputSettings(ini).keys.keys[1][0].label), QString("A"));
    }

    void playersNamedAndNoControllerSaid() {
        test::TempDir dir;
        test::RecordingDialogs dialogs;
        KeysDialog w(dialogs, dir / "vornelgame.ini", nullptr, {"LINA", "", "MAXIMILIENNE"});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(text(&w, "LabelJoueur_0"), QString("LINA"));
        QCOMPARE(text(&w, "LabelJoueur_1"), QString("Joueur 2"));
        auto* longName = w.findChild<QLabel*>("LabelJoueur_2");
        QVERIFY(QFontMetrics(longName->font()).horizontalAdvance(longName->text()) <= longName->width());
        QTest::mouseClick(w.findChild<QPushButton*>("CommandManette_0"), Qt::LeftButton);
        QCOMPARE(text(&w, "LabelManette_0"), QString::fromUtf8("Aucune manette branchée"));
        press(&w, Qt::Key_Escape, 9, "\x1b");
        QVERIFY(w.isVisible());
        QCOMPARE(text(&w, "LabelManette_0"), QString("Aucune manette"));
        press(&w, Qt::Key_Escape, 9, "\x1b");  // nothing waits: the window closes
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(KeysDialogTest)
#include "KeysDialogTest.moc"
