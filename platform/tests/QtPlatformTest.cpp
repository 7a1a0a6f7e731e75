// Message boxes, input box and printer of the real platform, offscreen.

#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "PlatformQt.h"
#include "QtPrinter.h"
#include "TempDir.h"

using namespace vornel;

namespace {

// Runs `act` on the next modal window as soon as it is shown.
void onNextModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

QStringList buttonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* b : box->buttons()) texts << b->text();
    texts.sort();
    return texts;
}

int countPages(const QString& pdf) {
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray data = f.readAll();
    return int(data.count("/Type /Page\n") + data.count("/Type /Page ") + data.count("/Type /Page/") +
               data.count("/Type /Page>"));
}

}  // namespace

class QtPlatformTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFrenchTranslation(*qApp); }

    void messageBox_frenchButtons_data();
    void messageBox_frenchButtons();
    void messageBox_accessKeys_data();
    void messageBox_accessKeys();
    void messageBox_titleIconAndLineBreaks();
    void messageBox_defaultButtonChosenByCaller();
    void inputBox_textOrNothing();

    void foldPrintLine_data();
    void foldPrintLine();
    void printer_pdfFlowsOntoPages();
    void printer_withoutPrinter_asksAndCanPrintToPdf();

    void launcher_relativeNameIsTakenBesideTheRunningProgram();
};

void QtPlatformTest::messageBox_frenchButtons_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("result");
    QTest::newRow("ok") << int(MsgButtons::Ok) << QStringList{"OK"} << "OK" << int(MsgResult::Ok);
    QTest::newRow("ok/cancel") << int(MsgButtons::OkCancel) << QStringList{"Annuler", "OK"} << "Annuler"
                               << int(MsgResult::Cancel);
    QTest::newRow("yes/no/cancel") << int(MsgButtons::YesNoCancel) << QStringList{"&Non", "&Oui", "Annuler"}
                                   << "&Non" << int(MsgResult::No);
    QTest::newRow("yes/no") << int(MsgButtons::YesNo) << QStringList{"&Non", "&Oui"} << "&Oui"
                            << int(MsgResult::Yes);
}

void QtPlatformTest::messageBox_frenchButtons() {
    QFETCH(int, buttons);
    QFETCH(QStringList, texts);
    QFETCH(QString, press);
    QFETCH(int, result);
    QStringList shown;
    onNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        shown = buttonTexts(box);
        for (QAbstractButton* b : box->buttons())
            if (b->text() == press) b->click();
    });
    QtDialogs dialogs;
    const MsgResult r = dialogs.message("Texte", "Titre", MsgButtons(buttons), MsgIcon::None);
    QCOMPARE(shown, texts);
    QCOMPARE(int(r), result);
}

void QtPlatformTest::messageBox_accessKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Alt+O") << int(Qt::Key_O) << int(MsgResult::Yes);
    QTest::newRow("Alt+N") << int(Qt::Key_N) << int(MsgResult::No);
}

void QtPlatformTest::messageBox_accessKeys() {
    QFETCH(int, key);
    QFETCH(int, result);
    // A shortcut acts only in the active window: under load the box becomes
    // the modal widget before it is activated.
    onNextModal([key](QWidget* w) {
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key(key), Qt::AltModifier);
    });
    // A timer ends the box if the key did nothing, so that the test fails
    // instead of hanging.
    QTimer::singleShot(15000, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
    });
    QtDialogs dialogs;
    QCOMPARE(int(dialogs.message("Rejouer ?", "Vornel", MsgButtons::YesNoCancel, MsgIcon::None)), result);
}

void QtPlatformTest::messageBox_titleIconAndLineBreaks() {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    onNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    QtDialogs dialogs;
    dialogs.message("Ligne une\rLigne deux\r\rFin", "Touches pour jouer", MsgButtons::Ok,
                    MsgIcon::Exclamation);
    QCOMPARE(title, QString("Touches pour jouer"));
    QCOMPARE(text, QString("Ligne une\nLigne deux\n\nFin"));
    QCOMPARE(icon, QMessageBox::Warning);

    onNextModal([&](QWidget* w) {
        icon = qobject_cast<QMessageBox*>(w)->icon();
        qobject_cast<QMessageBox*>(w)->accept();
    });
    dialogs.message("x", "y", MsgButtons::Ok, MsgIcon::Stop);
    QCOMPARE(icon, QMessageBox::Critical);
}

void QtPlatformTest::messageBox_defaultButtonChosenByCaller() {
    QString defaultText;
    onNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(w, Qt::Key_Return);
    });
    QtDialogs dialogs;
    const MsgResult r = dialogs.messageWithDefault("Impression rapide ?", "Paramètres d'impression",
                                                   MsgButtons::YesNoCancel, MsgIcon::Stop, MsgResult::No);
    QCOMPARE(defaultText, QString("&Non"));
    QCOMPARE(int(r), int(MsgResult::No));
}

void QtPlatformTest::inputBox_textOrNothing() {
    QtDialogs dialogs;
    QStringList buttons;
    onNextModal([&](QWidget* w) {
        for (auto* b : w->findChildren<QPushButton*>()) buttons << b->text();
        w->findChild<QLineEdit*>()->setText("Zoé");
        qobject_cast<QDialog*>(w)->accept();
    });
    QCOMPARE(dialogs.inputBox("Votre nom :", "Vornel", "").value_or("<rien>"), std::string("Zoé"));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Annuler", "OK"}));

    onNextModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    QVERIFY(!dialogs.inputBox("Votre nom :", "Vornel", "ABC").has_value());
}

void QtPlatformTest::foldPrintLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("folded");
    QTest::newRow("fits") << "abc def" << 7 << QStringList{"abc def"};
    QTest::newRow("at a space") << "abc def ghi" << 7 << QStringList{"abc def", "ghi"};
    QTest::newRow("trailing spaces take no room") << "abc def          " << 7 << QStringList{"abc def"};
    QTest::newRow("word wider than the page") << "abcdefghij" << 4 << QStringList{"abcd", "efgh", "ij"};
    QTest::newRow("leading space kept") << " 3 )Quelle couleur" << 10 << QStringList{" 3 )Quelle", "couleur"};
    QTest::newRow("empty line") << "" << 5 << QStringList{""};
    QTest::newRow("only spaces") << "     " << 3 << QStringList{""};
}

void QtPlatformTest::foldPrintLine() {
    QFETCH(QString, line);
    QFETCH(int, width);
    QFETCH(QStringList, folded);
    QCOMPARE(vornel::foldPrintLine(line, width, [](const QString& s) { return qreal(s.size()); }), folded);
}

void QtPlatformTest::printer_pdfFlowsOntoPages() {
    test::TempDir dir;
    const QString file = QString::fromStdString((dir / "sortie.pdf").string());
    auto printer = QtPrinter::toPdf(file);
    QVERIFY(printer->beginDocument());
    printer->printLine("EDITION VORNEL - LE FICHIER CONTIENT : 120 QUESTIONS");
    printer->printLine("");
    printer->setFontSize(7);
    for (int n = 1; n <= 120; ++n)
        printer->printLine(" " + std::to_string(n) + " )Quelle est la capitale de l'Italie ? " +
                           std::string(150, ' '));
    printer->endDocument();
    QVERIFY(!printer->documentOpen());
    // 7-point lines on A4: about 90 a page.
    QCOMPARE(printer->pageCount(), 2);
    QCOMPARE(countPages(file), 2);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(5) == "%PDF-");

    // Printing after the end does nothing, and a new document starts afresh.
    printer->printLine("perdu");
    QVERIFY(printer->beginDocument());
    printer->printLine("Une ligne");
    printer->endDocument();
    QCOMPARE(printer->pageCount(), 1);
    QCOMPARE(countPages(file), 1);
}

void QtPlatformTest::printer_withoutPrinter_asksAndCanPrintToPdf() {
    if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this computer has a printer");
    test::TempDir dir;
    const QString file = QString::fromStdString((dir / "secours.pdf").string());

    // The user is told in French and may decline: nothing is printed.
    QString title, text;
    onNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        title = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::No)->click();
    });
    QtPrinter printer;
    QVERIFY(!printer.beginDocument());
    QCOMPARE(title, QString("Impression"));
    QVERIFY(text.startsWith(QString::fromUtf8("Aucune imprimante n'est installée")));
    printer.printLine("rien");
    printer.endDocument();
    QVERIFY(!QFile::exists(file));

    // Or name a PDF file, which then receives the document.
    int asked = 0;
    printer.setNoPrinterHandler([&](QWidget*) {
        ++asked;
        return file;
    });
    QVERIFY(printer.beginDocument());
    printer.printLine("Question 1");
    printer.endDocument();
    QCOMPARE(asked, 1);
    QCOMPARE(countPages(file), 1);
}

void QtPlatformTest::launcher_relativeNameIsTakenBesideTheRunningProgram() {
    // An installed game works in the user's folder, while the editor sits
    // beside the game's executable: a program named without a folder is
    // looked for there, never in the working folder.
    const QDir programs(QCoreApplication::applicationDirPath());
    const QString probe = QStringLiteral("vornel-launch-probe");
    const QString marker = programs.filePath(QStringLiteral("vornel-launch-probe.ran"));
    QFile::remove(marker);
    {
        QFile script(programs.filePath(probe));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Leaves its first argument in the marker, written whole before it shows.
        script.write(
            "#!/bin/sh\nprintf '%s' \"$1\" > vornel-launch-probe.tmp && mv vornel-launch-probe.tmp "
            "vornel-launch-probe.ran\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    test::TempDir working;
    working.enter();
    test::writeAll(working / "only-here", {'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'});
    std::filesystem::permissions(working / "only-here", std::filesystem::perms::owner_all);
    QtLauncher launcher;
    QVERIFY(!launcher.startDetached("only-here", WindowMode::Normal, {}));
    // The argument reaches the program as one word, spaces and all.
    const bool started =
        launcher.startDetached(probe.toStdString(), WindowMode::Maximized, {"banques/Histoire 4e.QZB"});
    const bool ran = started && QTest::qWaitFor([&] { return QFile::exists(marker); }, 10000);
    QByteArray argument;
    {
        QFile m(marker);
        if (m.open(QIODevice::ReadOnly)) argument = m.readAll();
    }
    QFile::remove(programs.filePath(probe));
    QFile::remove(marker);
    QVERIFY(started);
    QVERIFY2(ran, "the program beside the running one was started in its own folder");
    QCOMPARE(QString::fromUtf8(argument), QString("banques/Histoire 4e.QZB"));
}

QTEST_MAIN(QtPlatformTest)
#include "QtPlatformTest.moc"
