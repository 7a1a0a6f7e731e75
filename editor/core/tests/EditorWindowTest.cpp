// The real editor window, offscreen, on a fixture bank.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "EditorTestSupport.h"
#include "EditorTexts.h"
#include "EditorWindow.h"

using namespace vornel;
using namespace vornel::test;

class EditorWindowTest : public QObject {
    Q_OBJECT

private:
    // Types text as key presses, accented letters included.
    static void type(QWidget* w, const QString& text) {
        // Each character goes as its own key event carrying text with Key_unknown, so accented
        // letters arrive as text without needing a key code.
        for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    template <typename W>
    W* child(EditorWindow& form, const char* name) {
        W* w = form.findChild<W*>(QString::fromUtf8(name));
        // A renamed or absent control stops the run here instead of leaving a null pointer to
        // dereference.
        if (!w) qFatal("no control %s", name);
        return w;
    }

private slots:
    void editSheetMoveOnAndFindItOnDisk() {
        EditorFixture f;
        writeBank(f.bankFile(), themedRecords({0, 1, 0}));
        nameThemes(f.dir / "BASE.prm", {"Sport", "Cinéma"});
        EditorWindow form(f.services, f.dir.path());
        form.start();
        QVERIFY(form.isVisible());
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Theme 0 holds Q1 and Q3, so its count label reads 2.
        QCOMPARE(child<QLabel>(form, "LabelTheme_0")->text(), QStringLiteral("2"));
        QCOMPARE(child<QLineEdit>(form, "TextAffNumero")->text(), QStringLiteral("1"));
        // Only two theme names are written, and the third theme button is expected hidden.
        QVERIFY(!child<QRadioButton>(form, "Theme_2")->isVisible());

        auto* question = child<QPlainTextEdit>(form, "TextQuestion");
        question->clear();
        question->setFocus();
        type(question, QStringLiteral("Où est l'été ?"));
        auto* answer = child<QLineEdit>(form, "TextReponse_0");
        answer->selectAll();
        // Sixty characters are typed but fifty are expected to remain, so the answer box caps its
        // length at 50.
        type(answer, QString(60, QChar('x')));
        QCOMPARE(answer->text().length(), 50);
        QTest::mouseClick(child<QRadioButton>(form, "OptionBonneReponse_2"), Qt::LeftButton);
        // The chosen answer is expected light yellow (255, 255, 192) and the others light green
        // (192, 255, 192).
        QCOMPARE(child<QLineEdit>(form, "TextReponse_2")->palette().color(QPalette::Base), QColor(255, 255, 192));
        QCOMPARE(child<QLineEdit>(form, "TextReponse_0")->palette().color(QPalette::Base), QColor(192, 255, 192));
        QTest::mouseClick(child<QRadioButton>(form, "Theme_1"), Qt::LeftButton, {}, QPoint(8, 13));
        QVERIFY(child<QRadioButton>(form, "Theme_1")->font().bold());
        QVERIFY(child<QRadioButton>(form, "Theme_1")->isChecked());
        QCOMPARE(form.editor().display().Theme, 1);
        QTest::mouseClick(child<QCheckBox>(form, "CheckMarquage"), Qt::LeftButton);

        // Suivant saves sheet 1 before moving, and the reads below check that save on disk.
        QTest::mouseClick(child<QPushButton>(form, "Suivant"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(form, "TextAffNumero")->text(), QStringLiteral("2"));
        const QuestionRecord r = readBank(f.bankFile())[0];
        QCOMPARE(QString::fromStdString(r.question()), QStringLiteral("Où est l'été ?"));
        QCOMPARE(QString::fromStdString(r.reponse(0)), QString(50, QChar('x')));
        QCOMPARE(r.correctAnswer(), 2);
        QCOMPARE(int(r.theme()), 1);
        QCOMPARE(int(r.marquage()), 1);

        // The help line follows the mouse.
        QEvent enter(QEvent::Enter);
        // The Enter event is sent straight to the button, so no real pointer movement is needed.
        QApplication::sendEvent(child<QPushButton>(form, "Supprimer"), &enter);
        QCOMPARE(child<QLabel>(form, "Aide")->text(), QStringLiteral("Supprime la question affichée"));

        // Closing the window saves and reorders the bank by theme.
        QSignalSpy finished(&form, &EditorWindow::finished);
        form.close();
        QCOMPARE(finished.count(), 1);
        const auto order = questions(readBank(f.bankFile()));
        // After the edit the themes are 1, 1, 0. Grouping by theme while keeping file order puts
        // Q3 (theme 0) first, then the edited sheet, then Q2.
        QCOMPARE(order, (std::vector<std::string>{"Q3", "Où est l'été ?", "Q2"}));
    }

    void themeEditorGapRuleInTheWindow() {
        EditorFixture f;
        writeBank(f.bankFile(), themedRecords({0}));
        nameThemes(f.dir / "BASE.prm", {"Sport", "Cinéma", "Histoire"});
        EditorWindow form(f.services, f.dir.path());
        form.start();
        f.dialogs.messages.clear();
        // Command4 opens the theme editor in place of the sheet frame.
        QTest::mouseClick(child<QPushButton>(form, "Command4"), Qt::LeftButton);
        QVERIFY(child<QWidget>(form, "FrameThemes")->isVisible());
        QVERIFY(!child<QWidget>(form, "Frame1")->isVisible());
        auto* box = child<QLineEdit>(form, "ThemeEdit_1");
        box->setFocus();
        box->selectAll();
        // Emptying theme 1 while theme 2 is still named would leave a gap. The box is expected to
        // refill with "***" and one message to be shown.
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("***"));
        QCOMPARE(f.dialogs.messages.size(), std::size_t(1));
        // Box 4, two places past the last named theme, is expected to be disabled.
        QVERIFY(!child<QLineEdit>(form, "ThemeEdit_4")->isEnabled());
        // Command5 closes the theme editor. The theme button is expected to carry the new name and
        // the sheet frame to come back.
        QTest::mouseClick(child<QPushButton>(form, "Command5"), Qt::LeftButton);
        QCOMPARE(child<QRadioButton>(form, "Theme_1")->text(), QStringLiteral("***"));
        QVERIFY(child<QWidget>(form, "Frame1")->isVisible());
    }
};

// Generates main, which creates the application and runs each private slot as a test.
QTEST_MAIN(EditorWindowTest)
#include "EditorWindowTest.moc"
