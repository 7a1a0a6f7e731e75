// The drive, folder and file lists shared by the bank chooser and the
// editor's file-choosing windows.
#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "FolderLists.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using namespace vornel;

namespace {
QString qpath(const fs::path& p) { return QString::fromStdString(p.string()); }

QStringList texts(const QListWidget& list) {
    QStringList t;
    for (int i = 0; i < list.count(); ++i) t << list.item(i)->text();
    return t;
}

QString pathOf(const QTreeWidgetItem* item) { return item->data(0, FolderLists::kPathRole).toString(); }

QTreeWidgetItem* folderItem(QTreeWidget& tree, const QString& name) {
    const auto found = tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found[0] : nullptr;
}

// The three controls and their binder, on a folder holding pictures, a
// sound and two sub-folders.
struct Lists {
    test::TempDir dir;
    QWidget window;
    QComboBox* drive = new QComboBox(&window);
    QTreeWidget* folders = new QTreeWidget(&window);
    QListWidget* files = new QListWidget(&window);
    FolderLists lists{drive, folders, files};

    Lists() {
        for (const char* f : {"b.bmp", "A.JPG", "c.wav", "d.jpeg", "E.Bmp", "f.jpg.txt"})
            std::ofstream(dir.path() / f) << "";
        fs::create_directories(dir.path() / "images" / "vacances");
        std::ofstream(dir.path() / "images" / "plage.jpg") << "";
        fs::create_directory(dir.path() / "Zeta");
        window.resize(400, 300);
        files->setGeometry(0, 0, 200, 300);
    }
};
}  // namespace

class FolderListsTest : public QObject {
    Q_OBJECT
private slots:
    void filesMatchEveryPatternWhateverTheLetterCase() {
        const struct {
            const char* pattern;
            QStringList names;
        } cases[] = {
            {"*.jpg;*.bmp", {"A.JPG", "b.bmp", "E.Bmp"}},
            {"*.wav", {"c.wav"}},
            {"*.qzb", {}},
            {";*.jpeg;", {"d.jpeg"}},
        };
        Lists l;
        QVERIFY(l.lists.setFolder(qpath(l.dir.path())));
        for (const auto& c : cases) {
            l.lists.setPattern(c.pattern);
            QCOMPARE(texts(*l.files), c.names);
            QCOMPARE(l.lists.fileNames(), c.names);
        }
    }

    void theTreeRunsFromTheVolumeRootToTheFolderThenItsSubFolders() {
        Lists l;
        l.lists.setPattern("*.jpg");
        const QString folder = QDir(qpath(l.dir.path())).absolutePath();
        QVERIFY(l.lists.setFolder(folder));
        QCOMPARE(l.lists.folder(), folder);
        QCOMPARE(pathOf(l.folders->currentItem()), folder);
        // One top-level entry: the volume's root, which the drive list shows.
        const QString root = QStorageInfo(folder).rootPath();
        QCOMPARE(l.folders->topLevelItemCount(), 1);
        QCOMPARE(QDir(pathOf(l.folders->topLevelItem(0))).absolutePath(), QDir(root).absolutePath());
        QCOMPARE(l.drive->currentData().toString(), root);
        // Each entry of the chain is the parent of the next one.
        for (auto* item = l.folders->currentItem(); item->parent(); item = item->parent())
            QCOMPARE(QFileInfo(pathOf(item)).dir().absolutePath(),
                     QDir(pathOf(item->parent())).absolutePath());
        QStringList subs;
        for (int i = 0; i < l.folders->currentItem()->childCount(); ++i)
            subs << l.folders->currentItem()->child(i)->text(0);
        QCOMPARE(subs, QStringList({"images", "Zeta"}));
    }

    void enteringAFolderMovesTheFilesAndTellsTheWindow() {
        Lists l;
        l.lists.setPattern("*.jpg");
        const QString folder = QDir(qpath(l.dir.path())).absolutePath();
        QVERIFY(l.lists.setFolder(folder));
        QSignalSpy moved(&l.lists, &FolderLists::folderChanged);

        emit l.folders->itemActivated(folderItem(*l.folders, "images"), 0);
        QCOMPARE(l.lists.folder(), folder + "/images");
        QCOMPARE(l.lists.fileNames(), QStringList({"plage.jpg"}));
        QVERIFY(folderItem(*l.folders, "vacances"));

        // Back up through the chain, the pattern kept.
        emit l.folders->itemActivated(folderItem(*l.folders, QDir(folder).dirName()), 0);
        QCOMPARE(l.lists.folder(), folder);
        QCOMPARE(l.lists.fileNames(), QStringList({"A.JPG"}));
        QCOMPARE(moved.size(), 2);
        QCOMPARE(moved[0][0].toString(), folder + "/images");
    }

    void aFolderThatCannotBeReadChangesNothing() {
        Lists l;
        l.lists.setPattern("*.wav");
        const QString folder = QDir(qpath(l.dir.path())).absolutePath();
        QVERIFY(l.lists.setFolder(folder));
        QSignalSpy moved(&l.lists, &FolderLists::folderChanged);
        QVERIFY(!l.lists.setFolder(folder + "/absent"));
        QCOMPARE(l.lists.folder(), folder);
        QCOMPARE(l.lists.fileNames(), QStringList({"c.wav"}));
        QCOMPARE(pathOf(l.folders->currentItem()), folder);
        QCOMPARE(moved.size(), 0);
    }

    void clickingAFileGivesItsBareName() {
        Lists l;
        l.lists.setPattern("*.jpg;*.bmp");
        QVERIFY(l.lists.setFolder(qpath(l.dir.path())));
        QSignalSpy clicked(&l.lists, &FolderLists::fileClicked);
        QCOMPARE(l.lists.selectedFile(), QString());
        auto* item = l.files->item(1);
        QTest::mouseClick(l.files->viewport(), Qt::LeftButton, {}, l.files->visualItemRect(item).center());
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked[0][0].toString(), QString("b.bmp"));
        QCOMPARE(l.lists.selectedFile(), QString("b.bmp"));
    }
};

QTEST_MAIN(FolderListsTest)
#include "FolderListsTest.moc"
