/*
 * Drives BankChooserDialog against a temporary folder of files, using a recording caller and
 * recording dialogs. Each test opens a chooser on a plain QWidget owner and checks the lists, the
 * owner's enabled state and what reaches the caller. QTRY_VERIFY on a QPointer waits for the
 * deferred deletion of WA_DeleteOnClose.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <filesystem>
#include <fstream>

#include "Recorders.h"
#include "TempDir.h"
#include "BankChooserDialog.h"

namespace fs = std::filesystem;
using namespace vornel;

namespace {
// Records every name passed to openChosen and always reports success. `editor` decides
// offersNewBank, and createChosen keeps its default.
class Caller : public BankChooserCaller {
public:
    bool editor = false;
    QStringList opened;
    bool openChosen(const std::string& name) override {
        opened << QString::fromStdString(name);
        return true;
    }
    bool offersNewBank() const override { return editor; }
};

// Texts are trimmed before comparison.
QStringList texts(const QListWidget* list) {
    QStringList t;
    for (int i = 0; i < list->count(); ++i) t << list->item(i)->text().trimmed();
    return t;
}

// The click lands at the centre of the item's rectangle on the viewport, the way a user click
// does, so itemClicked fires and fills the name box.
void clickItem(QListWidget* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().trimmed() != text) continue;
        const QRect r = list->visualItemRect(list->item(i));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        return;
    }
    QFAIL(qPrintable("no item " + text));
}
}  // namespace

class BankChooserDialogTest : public QObject {
    Q_OBJECT
private slots:
    // "BASE.QZB" and "photos.qzb" match "*.qzb" regardless of case, "notes.txt" and "BASE.prm" do
    // not, and "CINEMA.Qzb" sits only in the sub-folder "autres". Each test gets a fresh folder.
    void init() {
        m_dir = std::make_unique<test::TempDir>();
        for (const char* f : {"BASE.QZB", "photos.qzb", "notes.txt", "BASE.prm"})
            std::ofstream(m_dir->path() / f) << "";
        fs::create_directory(m_dir->path() / "autres");
        std::ofstream(m_dir->path() / "autres" / "CINEMA.Qzb") << "";
        m_dir->enter();
    }
    void cleanup() { m_dir.reset(); }

    void showsTheBanksOfTheWorkingDirectory() {
        Caller caller;
        test::RecordingDialogs dialogs;
        QWidget owner;
        QPointer<BankChooserDialog> f = BankChooserDialog::open(caller, dialogs, &owner);
        QCOMPARE(f->windowTitle(), QString("Ouverture d'un fichier"));
        QVERIFY(!owner.isEnabled());
        // Case-insensitive sorting puts "BASE.QZB" before "photos.qzb".
        QCOMPARE(texts(f->findChild<QListWidget*>("File1")), QStringList({"BASE.QZB", "photos.qzb"}));
        auto* dirs = f->findChild<QTreeWidget*>("Dir1");
        QCOMPARE(dirs->currentItem()->data(0, Qt::UserRole + 1).toString(), QDir::currentPath());
        QVERIFY(!dirs->findItems("autres", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
        auto* drives = f->findChild<QComboBox*>("Drive1");
        QVERIFY(drives->count() >= 1);
        // The root volume is sorted first, so the first entry's data is "/".
        QCOMPARE(drives->itemData(0).toString(), QString("/"));
        QCOMPARE(f->findChild<QPushButton*>("bout_open")->text(), QString("&Ouvrir"));
        QCOMPARE(f->findChild<QPushButton*>("Command1")->text(), QString("&Annuler"));
        // The game's chooser has no "&Nouveau".
        QVERIFY(!f->findChild<QPushButton*>("Command2"));
        f->close();
    }

    void clickingAFileThenOpenHandsItOverAndEnablesTheCaller() {
        Caller caller;
        test::RecordingDialogs dialogs;
        QWidget owner;
        QPointer<BankChooserDialog> f = BankChooserDialog::open(caller, dialogs, &owner);
        auto* files = f->findChild<QListWidget*>("File1");
        clickItem(files, "photos.qzb");
        QCOMPARE(f->findChild<QLineEdit*>("Text1")->text(), QString("photos.qzb"));
        QTest::mouseClick(f->findChild<QPushButton*>("bout_open"), Qt::LeftButton);
        QCOMPARE(caller.opened, QStringList({"photos.qzb"}));
        // The owner is enabled again synchronously by closeEvent, before the deletion is awaited.
        QVERIFY(owner.isEnabled());
        QTRY_VERIFY(f.isNull());
    }

    void anotherFolderListsItsBanksButTheNameStaysBare() {
        Caller caller;
        test::RecordingDialogs dialogs;
        QWidget owner;
        QPointer<BankChooserDialog> f = BankChooserDialog::open(caller, dialogs, &owner);
        auto* dirs = f->findChild<QTreeWidget*>("Dir1");
        const auto found = dirs->findItems("autres", Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        // Emitting itemActivated stands for a double click on "autres".
        emit dirs->itemActivated(found[0], 0);
        auto* files = f->findChild<QListWidget*>("File1");
        QCOMPARE(texts(files), QStringList({"CINEMA.Qzb"}));
        clickItem(files, "CINEMA.Qzb");
        QTest::mouseClick(f->findChild<QPushButton*>("bout_open"), Qt::LeftButton);
        // The caller receives the bare file name, without the sub-folder.
        QCOMPARE(caller.opened, QStringList({"CINEMA.Qzb"}));
        QTRY_VERIFY(f.isNull());
    }

    void emptyNameKeepsTheChooserOpen() {
        Caller caller;
        test::RecordingDialogs dialogs;
        QWidget owner;
        QPointer<BankChooserDialog> f = BankChooserDialog::open(caller, dialogs, &owner);
        QTest::mouseClick(f->findChild<QPushButton*>("bout_open"), Qt::LeftButton);
        // The single message is the "no file chosen" one, and the chooser stays open with the
        // owner still disabled.
        QCOMPARE(int(dialogs.messages.size()), 1);
        QVERIFY(f->isVisible());
        QVERIFY(!owner.isEnabled());
        f->close();
    }

    void cancelAndWindowCloseBothEnableTheCaller() {
        // "&Annuler" and a direct close() both have to enable the owner and open nothing.
        for (bool viaButton : {true, false}) {
            Caller caller;
            test::RecordingDialogs dialogs;
            QWidget owner;
            QPointer<BankChooserDialog> f = BankChooserDialog::open(caller, dialogs, &owner);
            if (viaButton) QTest::mouseClick(f->findChild<QPushButton*>("Command1"), Qt::LeftButton);
            else f->close();
            QVERIFY(owner.isEnabled());
            QVERIFY(caller.opened.isEmpty());
            QTRY_VERIFY(f.isNull());
        }
    }

    void theEditorsChooserOffersNewBank() {
        Caller caller;
        caller.editor = true;
        test::RecordingDialogs dialogs;
        QWidget owner;
        QPointer<BankChooserDialog> f = BankChooserDialog::open(caller, dialogs, &owner);
        auto* nouveau = f->findChild<QPushButton*>("Command2");
        QVERIFY(nouveau);
        QCOMPARE(nouveau->text(), QString("&Nouveau"));
        f->close();
    }

private:
    // The temporary folder is remade by init and dropped by cleanup around each test.
    std::unique_ptr<test::TempDir> m_dir;
};

QTEST_MAIN(BankChooserDialogTest)
#include "BankChooserDialogTest.moc"
