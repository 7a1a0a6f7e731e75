#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "AnswerTime.h"
#include "MainMenuWindow.h"
#include "OptionsDialog.h"
#include "Pictures.h"
#include "Presentation.h"
#include "QuestionBank.h"
#include "Recorders.h"
#include "TempDir.h"
#include "ThemeCatalogue.h"

namespace fs = std::filesystem;
using namespace vornel;

namespace {
// A program folder: a 30-question bank on three themes, its theme names
// and an options store.
void makeProgramFolder() {
    auto bank = openBank("BASE.QZB");
    for (int n = 1; n <= 30; ++n) {
        QuestionRecord r;
        r.setQuestion("Question numéro " + std::to_string(n));
        r.setReponse(0, "oui");
        r.setReponse(1, "non");
        r.setReponse(2, "peut-être");
        r.setBonneReponse(0, -1);
        r.setTheme(static_cast<std::uint8_t>(n % 3));
        writeRecord(*bank, n, r);
    }
    closeBank(*bank);
    ThemeCatalogue c;
    c.setName(0, "Cinéma");
    c.setName(1, "Sports");
    c.setName(2, "Histoire");
    writeCatalogue("BASE.prm", c);
    GameOptions o;
    o.defaultBank = "BASE.QZB";
    o.welcomeText = "Bienvenue dans Vornel";
    o.timeMode = 1;
    o.answerDelay = 60;
    o.noTips = 1;
    o.bestName[0] = "ALICE";
    o.bestScore[0] = 85;
    writeOptions(o);
}

template <class W>
W* child(QWidget* w, const char* name) {
    auto* c = w->findChild<W*>(name);
    if (!c) qFatal("no control %s", name);
    return c;
}
}  // namespace

class MainMenuWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_dir = std::make_unique<test::TempDir>();
        m_dir->enter();
        makeProgramFolder();
        m_setup = GameSetup();
        m_values = LauncherValues();
        m_options = GameOptions();
        m_optionsLogic = std::make_unique<Options>(m_setup, m_options, m_values, m_services);
    }
    void cleanup() {
        m_optionsLogic.reset();
        m_dir.reset();
    }

    void twoPlayersAllThemesTwentyQuestionsStartTheGame() {
        MainMenuWindow form(m_setup, m_options, m_values, m_services, *m_optionsLogic);
        form.load(1024, 768);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QSignalSpy started(&form, &MainMenuWindow::gameRequested);

        QCOMPARE(child<QLabel>(&form, "Label6")->text(), QString("Bienvenue dans Vornel"));
        QCOMPARE(child<QLabel>(&form, "LabelScore_0")->text(), QString::fromUtf8("85\u00A0%"));
        QVERIFY(!child<QLineEdit>(&form, "TextNomJoueur_1")->isVisible());

        QTest::mouseClick(child<QRadioButton>(&form, "OptionNbJoueurs_1"), Qt::LeftButton);
        QVERIFY(child<QLineEdit>(&form, "TextNomJoueur_1")->isVisible());
        QTest::keyClicks(child<QLineEdit>(&form, "TextNomJoueur_0"), "  alice");
        QTest::keyClicks(child<QLineEdit>(&form, "TextNomJoueur_1"), "Éric");
        auto* combo = child<QComboBox>(&form, "ComboThemes");
        QCOMPARE(combo->count(), 5);
        QCOMPARE(combo->itemText(0), QString::fromUtf8("TOUS LES THÈMES"));
        QCOMPARE(combo->itemText(2), QString("Cinéma"));
        combo->setCurrentIndex(3);
        combo->setCurrentIndex(0);
        QTest::mouseClick(child<QRadioButton>(&form, "OptNbQUESTION_0"), Qt::LeftButton);
        QCOMPARE(m_setup.questionCount, 20);

        QTest::mouseClick(child<QPushButton>(&form, "CommandRUN"), Qt::LeftButton);
        QCOMPARE(started.count(), 1);
        QCOMPARE(m_setup.playerCount, 2);
        QCOMPARE(QString::fromStdString(m_setup.playerNames[0]), QString("ALICE     "));
        QCOMPARE(QString::fromStdString(m_setup.playerNames[1]), QString("ÉRIC      "));
        QCOMPARE(m_setup.questionCount, 20);
        QVERIFY(m_setup.allThemes);
        QCOMPARE(QString::fromStdString(m_setup.bankName), QString("BASE.QZB"));
        QCOMPARE(m_setup.themeNames.name(1), std::string("Sports"));
        QVERIFY(!m_setup.betMode);
        QVERIFY(!m_setup.noTimeLimit);
        QCOMPARE(m_setup.answerDelay, 60);
        QCOMPARE(m_setup.speedFactor, 1.0f);
        QVERIFY(fs::exists("BASE.TMP"));
        QCOMPARE(test::readAll("BASE.TMP"), test::readAll("BASE.QZB"));
        QCOMPARE(m_music.commands.back(), std::string("stop"));
        QVERIFY(m_dialogs.messages.empty());
    }

    void customCountFollowsTheScrollBar() {
        MainMenuWindow form(m_setup, m_options, m_values, m_services, *m_optionsLogic);
        form.load(1024, 768);
        form.show();
        auto* bar = child<QScrollBar>(&form, "VScroll1");
        QVERIFY(!bar->isEnabled());
        QTest::mouseClick(child<QRadioButton>(&form, "OptNbQUESTION_3"), Qt::LeftButton);
        QVERIFY(bar->isEnabled());
        QCOMPARE(m_setup.questionCount, 10);
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(child<QLineEdit>(&form, "TextNBquestPERSO")->text(), QString("15"));
        QCOMPARE(m_setup.questionCount, 15);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(m_setup.questionCount, 25);
        auto* pari = child<QCheckBox>(&form, "CheckPari");
        QTest::mouseClick(pari, Qt::LeftButton, {}, QPoint(8, pari->height() / 2));
        QCOMPARE(child<QCheckBox>(&form, "CheckPari")->text(), QString("Mode PARI Activé"));
        QVERIFY(child<QCheckBox>(&form, "CheckPari")->font().bold());
        QVERIFY(m_setup.betMode);
    }

    void optionsWindowOpensAndReturns() {
        MainMenuWindow form(m_setup, m_options, m_values, m_services, *m_optionsLogic);
        form.load(1024, 768);
        form.show();
        QTest::mouseClick(child<QPushButton>(&form, "CommandOptions"), Qt::LeftButton);
        QPointer<OptionsDialog> options = form.optionsDialog();
        QVERIFY(options);
        QVERIFY(options->isVisible());
        QVERIFY(!form.isEnabled());
        QCOMPARE(options->windowTitle(), QString("Options de Vornel"));
        QCOMPARE(child<QCheckBox>(options, "CheckThemes_1")->text(), QString("Sports"));
        QVERIFY(!child<QCheckBox>(options, "CheckThemes_3")->isVisible());
        QCOMPARE(child<QLabel>(options, "LabelTheme_0")->text(), QString("10"));
        QCOMPARE(child<QLabel>(options, "LabelTotal")->text(), QString("30"));
        QCOMPARE(child<QLabel>(options, "Label5")->text(), QString("BASE.QZB"));
        QVERIFY(child<QCheckBox>(options, "CheckFileActif")->isChecked());
        // The time options act when they take the focus.
        QVERIFY(QTest::qWaitForWindowActive(options));
        auto* noLimit = child<QRadioButton>(options, "OptionAffTexte_0");
        QTest::mouseClick(noLimit, Qt::LeftButton, {}, QPoint(8, noLimit->height() / 2));
        QVERIFY(m_setup.noTimeLimit);
        QCOMPARE(m_setup.speedFactor, 1.0f);  // the typing speed is a setting of its own
        auto* seconds = child<QDoubleSpinBox>(options, "TextDelaiRep");
        QVERIFY(!seconds->isEnabled());
        auto* custom = child<QRadioButton>(options, "OptionAffTexte_1");
        QTest::mouseClick(custom, Qt::LeftButton, {}, QPoint(8, custom->height() / 2));
        QVERIFY(!m_setup.noTimeLimit);
        QVERIFY(custom->isChecked());
        QVERIFY(seconds->isEnabled());
        QCOMPARE(seconds->value(), 1.9);  // the store's delay of 60 ms: 31 ticks, 1.86 s
        seconds->stepUp();
        QCOMPARE(m_setup.answerDelay, jingleTickOf(2900));
        seconds->setValue(31.0);
        QCOMPARE(m_setup.answerDelay, 1000);  // 31 ticks of a second
        QCOMPARE(m_setup.speedFactor, 1.0f);
        child<QComboBox>(options, "ComboVitesse")->setCurrentIndex(2);
        QCOMPARE(m_setup.speedFactor, typingFactor(TypingSpeed::Fast));
        auto* edit = child<QCheckBox>(options, "CheckEDIT");
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(8, edit->height() / 2));
        QVERIFY(child<QPushButton>(&form, "CommandEdit")->isVisible());
        QTest::keyClicks(child<QLineEdit>(options, "TextPasse1"), "abc");
        QTest::keyClicks(child<QLineEdit>(options, "TextPasse2"), "abc");
        QCOMPARE(child<QLineEdit>(options, "TextPasse1")->displayText(), QString("***"));
        QCOMPARE(child<QLineEdit>(options, "TextPasse2")->displayText(), QString("***"));
        QTest::mouseClick(child<QPushButton>(options, "CommandQuit"), Qt::LeftButton);
        QTRY_VERIFY(options.isNull());
        QVERIFY(form.isEnabled());
        QVERIFY(child<QLineEdit>(&form, "TextPasse")->isVisible());
        QTest::keyClicks(child<QLineEdit>(&form, "TextPasse"), "ab");
        QCOMPARE(child<QLineEdit>(&form, "TextPasse")->displayText(), QString("**"));
        QCOMPARE(int(m_dialogs.messages.size()), 1);
        QCOMPARE(QString::fromStdString(m_dialogs.messages[0].text),
                 QString::fromUtf8("LES OPTIONS SONT MAINTENANT PROTÉGÉES PAR UN MOT DE PASSE\u00A0!"));
        QCOMPARE(readOptions().answerDelay, std::int16_t(1000));
        const TimeSettings kept = readTimeSettings(readOptions());
        QCOMPARE(kept.answerMs, 31000);
        QVERIFY(kept.speed == TypingSpeed::Fast);
        // The box is labelled; what is typed is judged on Enter only.
        auto* box = child<QLineEdit>(&form, "TextPasse");
        QVERIFY(child<QLabel>(&form, "LabelPasse")->isVisible());
        QCOMPARE(child<QLabel>(&form, "LabelPasse")->text(),
                 QString::fromUtf8("Mot de passe des options\u00A0:"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(int(m_dialogs.messages.size()), 2);
        QCOMPARE(QString::fromStdString(m_dialogs.messages[1].text),
                 QString::fromUtf8("Mot de passe incorrect\u00A0!"));
        QCOMPARE(box->text(), QString());
        QTest::keyClicks(box, "abc");
        QCOMPARE(int(m_dialogs.messages.size()), 2);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(int(m_dialogs.messages.size()), 2);
        QVERIFY(form.optionsDialog());
        QVERIFY(!form.isEnabled());
    }

    // « Effacer les meilleurs scores »: a button of its own in the options
    // window; after Non the table stays, after Oui the menu shows it empty.
    void clearingTheBestScoresFromTheOptionsWindow() {
        m_dialogs.messages.clear();
        MainMenuWindow form(m_setup, m_options, m_values, m_services, *m_optionsLogic);
        form.load(1024, 768);
        form.show();
        QTest::mouseClick(child<QPushButton>(&form, "CommandOptions"), Qt::LeftButton);
        QPointer<OptionsDialog> options = form.optionsDialog();
        QVERIFY(options);
        auto* clear = child<QPushButton>(options, "CommandEffacerScores");
        QVERIFY(clear->isVisible());
        QCOMPARE(clear->text(), QString("Effacer les meilleurs scores"));
        QVERIFY(options->rect().contains(clear->geometry()));
        // It overlaps no other button of the window.
        for (auto* other : options->findChildren<QPushButton*>())
            if (other != clear && other->isVisible() && other->parentWidget() == options)
                QVERIFY2(!other->geometry().intersects(clear->geometry()), qPrintable(other->objectName()));

        m_dialogs.answers = {MsgResult::No};
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(int(m_dialogs.messages.size()), 1);
        QCOMPARE(QString::fromStdString(m_dialogs.messages[0].title),
                 QString("Effacer les meilleurs scores"));
        QVERIFY(m_dialogs.messages[0].buttons == MsgButtons::YesNo);
        QCOMPARE(readOptions().bestScore[0], std::uint8_t(85));

        m_dialogs.answers = {MsgResult::Yes};
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(int(m_dialogs.messages.size()), 2);
        QCOMPARE(readOptions().bestScore[0], std::uint8_t(0));
        QTest::mouseClick(child<QPushButton>(options, "CommandQuit"), Qt::LeftButton);
        QTRY_VERIFY(options.isNull());
        QCOMPARE(child<QLabel>(&form, "LabelScore_0")->text(), QString());
        QCOMPARE(child<QLabel>(&form, "LabelNom_0")->text().trimmed(), QString());
    }

    // The menu says which bank is in use, and says it again once another is
    // chosen in the options window.
    void theBankInUseIsShown() {
        MainMenuWindow form(m_setup, m_options, m_values, m_services, *m_optionsLogic);
        form.load(1280, 720);
        auto* label = child<QLabel>(&form, "LabelBanque");
        QCOMPARE(label->text(), QString::fromUtf8("Banque\u00A0: BASE \u2014 30 questions"));
        auto bank = openBank("CINEMA.QZB");
        QuestionRecord r;
        r.setQuestion("Une seule");
        writeRecord(*bank, 1, r);
        closeBank(*bank);
        m_setup.bankName = "CINEMA.QZB";
        form.menu().bankChosen();
        QCOMPARE(label->text(), QString::fromUtf8("Banque\u00A0: CINEMA \u2014 1 question"));
    }

    // On the screens the menu is laid out for, no object drawn on its
    // background sits under a control, a frame or another object, and the
    // surprise's hot spot stays on the pink bubble.
    void decorationsStayClearOfTheControls_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("1024x768") << 1024 << 768;
        QTest::newRow("1280x720") << 1280 << 720;
        QTest::newRow("1920x1080") << 1920 << 1080;
    }
    void decorationsStayClearOfTheControls() {
        QFETCH(int, width);
        QFETCH(int, height);
        const fs::path delivered = qEnvironmentVariable("VORNEL_PROGRAM_DIR").toStdString();
        for (const char* picture : {"imgmain1.jpg", "imgmain2.jpg", "imgmain3.jpg"})
            fs::copy_file(delivered / picture, picture);
        MainMenuWindow form(m_setup, m_options, m_values, m_services, *m_optionsLogic);
        form.load(width, height);
        QCOMPARE(form.size(), QSize(width, height));

        // Where the picture's pixels are on the window, as the background shows it.
        auto* background = child<QLabel>(&form, "Background");
        const QPixmap shown = background->pixmap();
        const QString file = QString::fromStdString(menuLayout(width, height, {}).background);
        const QSize picture = QImageReader(file).size();
        QVERIFY(!shown.isNull() && picture.isValid());
        const double scale = double(shown.width()) / picture.width();
        const QPointF offset = background->alignment() & Qt::AlignHCenter
                                   ? QPointF(form.width() - shown.width(), form.height() - shown.height()) / 2
                                   : QPointF(0, 0);
        std::vector<assetgen::MenuDecoration> seen;
        for (auto d : assetgen::menuDecorations(picture.width(), picture.height())) {
            d.box = QRectF(offset + d.box.topLeft() * scale, d.box.size() * scale);
            if (d.box.intersects(QRectF(form.rect()))) seen.push_back(d);
        }
        QVERIFY(seen.size() >= 5);

        // Every control of the window, the hidden ones that show on demand
        // included (password box, editor button); not the background, the
        // star that wanders over it, the surprise and the invisible hot spots.
        const QStringList notControls = {"Background", "ImageEtoile", "Image2", "Label3",
                                         "Image3",     "Image4",      "Label4"};
        QStringList controls;
        for (QWidget* c : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (c->isWindow() || notControls.contains(c->objectName())) continue;
            controls << c->objectName();
            for (const auto& d : seen)
                QVERIFY2(!d.box.intersects(QRectF(c->geometry())),
                         qPrintable(d.name + " / " + c->objectName()));
        }
        for (const char* name : {"Frame1", "Frame3", "LabelBanque", "TextPasse", "CommandEdit", "TextScroll", "Aide"})
            QVERIFY2(controls.contains(name), name);
        for (std::size_t i = 0; i < seen.size(); ++i)
            for (std::size_t j = i + 1; j < seen.size(); ++j)
                QVERIFY2(!seen[i].box.intersects(seen[j].box),
                         qPrintable(seen[i].name + " / " + seen[j].name));

        const QRect spot = child<QLabel>(&form, "Label4")->geometry();
        const auto pink =
            std::find_if(seen.begin(), seen.end(), [](const auto& d) { return d.name == "pink bubble"; });
        QVERIFY(pink != seen.end());
        QVERIFY(pink->box.contains(QRectF(spot).center()));
    }

    // The title is centred on the window at every size.
    void theTitleIsCentred() {
        for (const QSize screen : {QSize(1024, 768), QSize(1280, 720), QSize(1366, 768), QSize(1920, 1080)}) {
            MainMenuWindow form(m_setup, m_options, m_values, m_services, *m_optionsLogic);
            form.load(screen.width(), screen.height());
            const QRect title = child<QLabel>(&form, "Label6")->geometry();
            QVERIFY2(std::abs(title.center().x() - screen.width() / 2) <= 1,
                     qPrintable(QString::number(screen.width())));
        }
    }

private:
    std::unique_ptr<test::TempDir> m_dir;
    GameSetup m_setup;
    GameOptions m_options;
    LauncherValues m_values;
    test::RecordingSound m_sound;
    test::RecordingMusic m_music;
    test::RecordingBeeper m_beeper;
    test::RecordingLauncher m_launcher;
    test::RecordingDialogs m_dialogs;
    test::ScriptedRandom m_random;
    Services m_services{m_sound, m_music, m_beeper, m_launcher, m_dialogs, m_random};
    std::unique_ptr<Options> m_optionsLogic;
};

QTEST_MAIN(MainMenuWindowTest)
#include "MainMenuWindowTest.moc"
