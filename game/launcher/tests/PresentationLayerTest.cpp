// The presentation laid over a stand-in main menu window, offscreen.

#include <QEnterEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "TipsDialog.h"
#include "PresentationLayer.h"
#include "PresentationTexts.h"
#include "Recorders.h"
#include "TempDir.h"

using namespace vornel;

namespace {

// Sends an enter event straight to the widget, which triggers the help line and the surprise
// without moving a real mouse.
void enter(QWidget* w) {
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(w, &e);
}

// Sends a mouse move to the form at a point in form coordinates, with the matching global
// position, to test hovering over the form itself.
void moveOverForm(QWidget* form, QPoint at) {
    QMouseEvent e(QEvent::MouseMove, QPointF(at), form->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(form, &e);
}

// Writes the string's bytes as they are, so single-byte accented letters stay single bytes in the
// file.
void writeText(const std::filesystem::path& p, const std::string& s) {
    test::writeAll(p, std::vector<std::uint8_t>(s.begin(), s.end()));
}

}  // namespace

// Qt test object whose private slots each run as a test. The recorders and state are members
// shared by all slots, which is why several slots reset launcher.started or beeper.beeps at their
// end.
class PresentationLayerTest : public QObject {
    Q_OBJECT

    test::RecordingSound sound;
    test::RecordingMusic music;
    test::RecordingBeeper beeper;
    test::RecordingLauncher launcher;
    test::RecordingDialogs dialogs;
    test::ScriptedRandom random;
    // Binds the recorders into the services the layer is given, so its sounds, launches, beeps and
    // dialogs can be checked afterwards.
    Services services{sound, music, beeper, launcher, dialogs, random};
    GameSetup setup;
    GameOptions options;
    PresentationState state;

    // A stand-in for the main menu: a few of its controls at their places.
    std::unique_ptr<QWidget> makeForm() {
        // Builds a 1024 x 768 form holding a few main-menu controls at their design places. The
        // tests look controls up by object name, so these names must match.
        auto form = std::make_unique<QWidget>();
        form->setObjectName("FormMAIN");
        form->resize(1024, 768);
        auto* frame1 = new QGroupBox("Nombre de joueurs (1 à 3)", form.get());
        frame1->setObjectName("Frame1");
        frame1->setGeometry(32, 84, 340, 176);
        auto* label1 = new QLabel("Noms des joueurs", frame1);
        label1->setObjectName("Label1");
        label1->setGeometry(170, 24, 150, 22);
        auto* run = new QPushButton("&DÉMARRER UNE PARTIE", form.get());
        run->setObjectName("CommandRUN");
        run->setGeometry(416, 100, 210, 72);
        auto* welcome = new QLabel("Bienvenue", form.get());
        welcome->setObjectName("Label6");
        welcome->setGeometry(32, 20, 960, 44);
        return form;
    }

private slots:
    void controlsCarryTheirNamesAndCaptions() {
        test::TempDir dir;
        auto form = makeForm();
        PresentationLayer layer(*form, state, services, setup, options, std::nullopt, dir.path());
        // The layer adds each of these controls to the form. The editor button, Image2 and Label3
        // start hidden.
        for (const char* name : {"Aide", "TextScroll", "ImageGIF", "ImageEtoile", "Text2", "Image2", "Label3",
                                 "Label4", "Image3", "Image4", "CommandEdit", "Command1", "CommandQuit"})
            QVERIFY2(form->findChild<QWidget*>(name), name);
        QCOMPARE(form->findChild<QPushButton*>("Command1")->text(),
                 QString::fromUtf8("&Site Internet\u00A0: www.vornel.fr"));
        QCOMPARE(form->findChild<QPushButton*>("CommandQuit")->text(), QString("&Quitter"));
        QCOMPARE(form->findChild<QPushButton*>("CommandEdit")->text(), QString::fromUtf8("&Éditeur de questions"));
        QCOMPARE(form->findChild<QLabel*>("Label3")->text(), QString::fromUtf8("Coucou\u00A0! C'est moi…"));
        QVERIFY(form->findChild<QPushButton*>("CommandEdit")->isHidden());
        QVERIFY(form->findChild<QWidget*>("Image2")->isHidden());
        QVERIFY(form->findChild<QWidget*>("Label3")->isHidden());
        // Until the first tick the whole message shows.
        QCOMPARE(form->findChild<QPlainTextEdit*>("TextScroll")->toPlainText(),
                 QString::fromUtf8(kScrollMessage));
    }

    void hostEditorButtonIsUsed() {
        auto form = makeForm();
        auto* own = new QPushButton("&Éditeur de questions", form.get());
        own->setObjectName("CommandEdit");
        PresentationLayer layer(*form, state, services, setup, options);
        // A CommandEdit already on the form is reused rather than doubled, and clicking it
        // launches vorneleditor.
        QCOMPARE(form->findChildren<QPushButton*>("CommandEdit").size(), 1);
        own->click();
        QCOMPARE(launcher.started.size(), std::size_t(1));
        QCOMPARE(launcher.started.back().program, std::string("vorneleditor"));
        // The launcher recorder is shared across slots, so its record is cleared for later tests.
        launcher.started.clear();
    }

    void adapteEcranMovesControlsAndSetsTheBackground() {
        test::TempDir dir;
        QImage picture(1280, 1024, QImage::Format_RGB32);
        picture.fill(Qt::cyan);
        // A 1280 x 1024 imgmain2.jpg is put in the folder; the background shown below has exactly
        // that size.
        QVERIFY(picture.save(QString::fromStdString((dir / "imgmain2.jpg").string())));
        auto form = makeForm();
        PresentationLayer layer(*form, state, services, setup, options, std::nullopt, dir.path());
        layer.adapteEcran(1280, 1024);
        QCOMPARE(form->size(), QSize(1280, 1024));
        // 7800 x 2000 twips at 15 twips per pixel give 520 and 133.3, shown as 133.
        QCOMPARE(form->findChild<QWidget*>("CommandRUN")->pos(), QPoint(520, 133));  // 7800 x 2000 twips
        QCOMPARE(form->findChild<QWidget*>("Label1")->pos(), QPoint(170, 24));       // moves with its frame
        QCOMPARE(form->findChild<QWidget*>("Image3")->pos(), QPoint(4, 4));          // not moved
        const auto* background = form->findChild<QLabel*>("Background");
        QVERIFY(background);
        QCOMPARE(background->pixmap().size(), QSize(1280, 1024));

        // 1152 x 864: the nearest picture, scaled over the whole window.
        layer.adapteEcran(1152, 864);
        // The 1280 x 1024 place scaled by 1152/1280 = 0.9 and 864/1024 = 0.84375: 520 × 0.9 = 468,
        // and 2000 × 0.84375 / 15 = 112.5, shown as 113.
        QCOMPARE(form->findChild<QWidget*>("CommandRUN")->pos(), QPoint(468, 113));
        QVERIFY(background->pixmap().width() >= 1152 && background->pixmap().height() >= 864);
    }

    // The background read ahead of the window is the one the layout would
    // have shown, also when it was read for another window size.
    void backgroundReadAheadIsTheOneLaidOut() {
        test::TempDir dir;
        QImage picture(1024, 768, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
        QVERIFY(picture.save(QString::fromStdString((dir / "imgmain1.jpg").string())));
        // Lays out a fresh form at the screen size, first reading the background ahead for readFor
        // when that size is valid, and returns the background image shown.
        auto shown = [&](QSize readFor, QSize screen) {
            if (readFor.isValid()) PresentationLayer::prepareBackground(readFor.width(), readFor.height(), dir.path());
            auto form = makeForm();
            PresentationLayer layer(*form, state, services, setup, options, std::nullopt, dir.path());
            layer.adapteEcran(screen.width(), screen.height());
            return form->findChild<QLabel*>("Background")->pixmap().toImage();
        };
        for (const QSize screen : {QSize(1024, 768), QSize(800, 600), QSize(1920, 1080)}) {
            const QImage expected = shown(QSize(), screen);
            QVERIFY(!expected.isNull());
            QCOMPARE(shown(screen, screen), expected);
        }
        // Read ahead for 1100 x 800 but laid out at 1000 x 700, the result equals a layout with no
        // read-ahead.
        QCOMPARE(shown(QSize(1100, 800), QSize(1000, 700)), shown(QSize(), QSize(1000, 700)));
    }

    // 1920 x 1080: the menu of 1024 x 768 scaled by 1.40625 between bands of
    // 240 pixels, fonts included; laying out again scales nothing twice.
    void wideScreenScalesTheWholeMenu() {
        test::TempDir dir;
        auto form = makeForm();
        const double designPt = form->findChild<QWidget*>("CommandRUN")->font().pointSizeF();
        PresentationLayer layer(*form, state, services, setup, options, std::nullopt, dir.path());
        // Two passes: the second layout must give the same geometry and fonts as the first.
        for (int pass = 0; pass < 2; ++pass) {
            layer.adapteEcran(1920, 1080);
            QCOMPARE(form->size(), QSize(1920, 1080));
            auto* run = form->findChild<QWidget*>("CommandRUN");
            // The scale is 1080/768 = 1.40625, so the menu becomes 1440 wide with (1920 − 1440)/2
            // = 240 on each side. CommandRUN goes to 416 × 1.40625 + 240 = 825 and 100 × 1.40625 =
            // 140.6, shown as 141. Its size is 210 × 72 scaled to 295 × 101.
            QCOMPARE(run->geometry(), QRect(825, 141, 295, 101));
            // Frame1: 32 × 1.40625 + 240 = 285, 84 → 118, 340 → 478, 176 → 247.5 shown as 248.
            QCOMPARE(form->findChild<QWidget*>("Frame1")->geometry(), QRect(285, 118, 478, 248));
            QCOMPARE(form->findChild<QWidget*>("Label1")->geometry(),
                     QRect(239, 34, 211, 31));  // in its frame
            QCOMPARE(run->font().pointSizeF(), designPt * 1.40625);
            QCOMPARE(form->findChild<QWidget*>("Label1")->font().pointSizeF(), designPt * 1.40625);
        }
    }

    void helpLineFollowsTheMouseAndTheSurpriseShows() {
        auto form = makeForm();
        options.noBonus = false;
        PresentationLayer layer(*form, state, services, setup, options);
        auto* aide = form->findChild<QLabel*>("Aide");
        enter(form->findChild<QWidget*>("CommandRUN"));
        QCOMPARE(aide->text(), QString::fromUtf8(kHelpCommandRUN));
        moveOverForm(form.get(), {100, 40});  // over the welcome label: unchanged
        QCOMPARE(aide->text(), QString::fromUtf8(kHelpCommandRUN));
        moveOverForm(form.get(), {700, 10});  // over the window itself
        QCOMPARE(aide->text(), QString());
        // With noBonus false, entering Image4 beeps once and shows its help line. Entering Label4
        // then reveals Image2 and Label3, which start hidden.
        enter(form->findChild<QWidget*>("Image4"));
        QCOMPARE(beeper.beeps, 1);
        QCOMPARE(aide->text(), QString::fromUtf8(kHelpImage4));
        enter(form->findChild<QWidget*>("Label4"));
        QVERIFY(!form->findChild<QWidget*>("Image2")->isHidden());
        QVERIFY(!form->findChild<QWidget*>("Label3")->isHidden());
        // The beeper is shared across slots, so its count is reset.
        beeper.beeps = 0;
    }

    void bonusClickStartsItsProgramOnlyWhenActive() {
        auto form = makeForm();
        PresentationLayer layer(*form, state, services, setup, options);
        auto* image3 = form->findChild<QWidget*>("Image3");
        // noBonus is read at click time, not when the layer is built. The same layer launches
        // nothing while it is set and launches mirage once it is cleared.
        options.noBonus = true;
        QTest::mouseClick(image3, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(launcher.started.empty());
        options.noBonus = false;
        QTest::mouseClick(image3, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(launcher.started.size(), std::size_t(1));
        QCOMPARE(launcher.started[0].program, std::string("mirage"));
        launcher.started.clear();
    }

    void animationsRunOnTheirTimers() {
        test::TempDir dir;
        auto form = makeForm();
        // Resets the shared state so the animation counters start from zero for this layer.
        state = {};
        PresentationLayer layer(*form, state, services, setup, options, std::nullopt, dir.path());
        auto* scroll = form->findChild<QPlainTextEdit*>("TextScroll");
        // After the first scroll tick the text is 20 spaces followed by the message's first 10
        // characters. The QTRY macros wait for the timers to fire.
        QTRY_COMPARE(scroll->toPlainText(), QString(20, ' ') + QString::fromUtf8(kScrollMessage).left(10));
        QTRY_VERIFY(state.starStep >= 3);
        QTRY_VERIFY(state.gifFrame >= 2);
    }

    void tipsWindowOpensStepsAndCloses() {
        test::TempDir dir;
        // Three tip lines separated by CRLF, with è written as a single byte; the window later
        // shows it as Troisième.
        writeText(dir / "conseils.txt", "Premier conseil\r\nDeuxi\xE8me conseil\r\nTroisi\xE8me conseil");
        random.units = {0.9};  // the sixth tip first: the file's third, after the three key tips
        auto form = makeForm();
        form->show();
        PresentationLayer layer(*form, state, services, setup, options, std::nullopt, dir.path());
        QSignalSpy closedSpy(&layer, &PresentationLayer::tipsClosed);
        layer.startTipsTimer();
        // The tips window appears only once the timer fires, so the test waits for it.
        QTRY_VERIFY(layer.tipsWindow());
        TipsDialog* tips = layer.tipsWindow();
        QCOMPARE(tips->windowTitle(), QString("Vornel Info"));
        QCOMPARE(tips->findChild<QLabel*>("Label1")->text(), QString::fromUtf8("Le saviez-vous\u00A0?"));
        auto* text1 = tips->findChild<QPlainTextEdit*>("Text1");
        QCOMPARE(text1->toPlainText(), QString::fromUtf8("Troisième conseil"));
        QCOMPARE(tips->findChild<QPushButton*>("Command2")->text(), QString(">>"));
        QCOMPARE(tips->findChild<QPushButton*>("Command3")->text(), QString("&OK"));
        // Pressing >> steps to the next tip and wraps from the file's last line to the first key
        // tip. Three more steps reach the file's first line.
        tips->findChild<QPushButton*>("Command2")->click();
        QCOMPARE(text1->toPlainText(),
                 QString::fromUtf8("Le joueur 1 répond avec les touches 1, 2 et 3 de la rangée du haut du clavier."));
        for (int i = 0; i < 3; ++i) tips->findChild<QPushButton*>("Command2")->click();
        QCOMPARE(text1->toPlainText(), QString("Premier conseil"));
        tips->findChild<QPushButton*>("Command3")->click();
        // OK closes the window: tipsWindow() returns null again and tipsClosed fires exactly once.
        QTRY_VERIFY(!layer.tipsWindow());
        QCOMPARE(closedSpy.count(), 1);
    }

    void noTipsFileOpensNoWindow() {
        test::TempDir dir;
        auto form = makeForm();
        PresentationLayer layer(*form, state, services, setup, options, std::nullopt, dir.path());
        layer.startTipsTimer();
        // Without conseils.txt the timer still runs but opens nothing, and the form stays enabled
        // with no message shown.
        QTest::qWait(60);
        QVERIFY(!layer.tipsWindow());
        QVERIFY(form->isEnabled());
        QVERIFY(dialogs.messages.empty());
    }
};

QTEST_MAIN(PresentationLayerTest)
#include "PresentationLayerTest.moc"
