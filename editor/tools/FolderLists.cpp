/*
 * Keeps three widgets in step, like a classic file box: a combo box of mounted drives, a list of
 * folders and a list of files. setFolder is the centre. It picks the drive, lists the chain of
 * folders from the volume root down and then the sub-folders, fills the files that match the
 * patterns and announces the change. Choosing a drive or activating a folder item calls setFolder
 * again. The full paths of folder entries are kept under kPathRole, because the visible text is
 * indented and shortened.
 */
#include "FolderLists.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>

namespace vornel {

namespace {
// The full path of a folder-list entry.
constexpr int kPathRole = Qt::UserRole + 1;

// QStorageInfo gives the root path of the volume that holds the folder; drives and chains are
// compared by this root.
QString volumeOf(const QString& folder) { return QStorageInfo(folder).rootPath(); }
}  // namespace

FolderLists::FolderLists(QComboBox* drive, QListWidget* folders, QListWidget* files, QObject* parent)
    : QObject(parent), m_drive(drive), m_folders(folders), m_files(files) {
    fillDrives();
    connect(m_drive, &QComboBox::activated, this, &FolderLists::driveChosen);
    // A folder is entered by a double click or Enter, as in a folder tree.
    connect(m_folders, &QListWidget::itemActivated, this, &FolderLists::folderChosen);
    connect(m_files, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item) emit fileClicked(item->text());
    });
}

void FolderLists::fillDrives() {
    m_drive->clear();
    QList<QStorageInfo> volumes;
    for (const auto& v : QStorageInfo::mountedVolumes())
        if (v.isValid()) volumes.push_back(v);
    // The root first, then the others by their path.
    std::stable_sort(volumes.begin(), volumes.end(), [](const QStorageInfo& a, const QStorageInfo& b) {
        if (a.isRoot() != b.isRoot()) return a.isRoot();
        return a.rootPath() < b.rootPath();
    });
    for (const auto& v : volumes) {
        // A root path already listed is skipped, so a volume mounted twice appears once.
        if (m_drive->findData(v.rootPath()) >= 0) continue;
        QString label = v.rootPath();
        const QString name = v.displayName();
        if (!name.isEmpty() && name != label) label += QStringLiteral("  [") + name + QStringLiteral("]");
        m_drive->addItem(label, v.rootPath());
    }
}

void FolderLists::selectDriveOf(const QString& folder) {
    const int i = m_drive->findData(volumeOf(folder));
    if (i >= 0) m_drive->setCurrentIndex(i);
}

void FolderLists::setPattern(const QString& pattern) {
    // Several patterns can be separated by semicolons. For example, "*.jpg;*.bmp" gives two
    // filters and empty pieces are dropped.
    m_patterns = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    fillFiles();
}

bool FolderLists::setFolder(const QString& folder) {
    QDir dir(folder);
    // A missing or unreadable folder returns false and leaves the folder, drive and lists as they
    // were.
    if (!dir.exists() || !dir.isReadable()) return false;
    m_folder = dir.absolutePath();
    selectDriveOf(m_folder);

    // The folders from the volume's root down to the folder shown (open),
    // then its own sub-folders (closed).
    m_folders->clear();
    const QString root = QDir(volumeOf(m_folder)).absolutePath();
    QStringList chain;
    // Walks up from the folder to the volume root, putting each parent first. For /home/a/b on the
    // root volume "/", this gives "/", "/home", "/home/a", "/home/a/b". The walk also stops at the
    // file system root or when cdUp fails.
    for (QDir d(m_folder);;) {
        chain.prepend(d.absolutePath());
        if (d.absolutePath() == root || d.isRoot() || !d.cdUp()) break;
    }
    const QIcon open = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
    int depth = 0;
    for (const auto& path : chain) {
        const QString name = QDir(path).isRoot() ? path : QDir(path).dirName();
        // Each level is indented by two more spaces; a root shows its full path because it has no
        // folder name.
        auto* item = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name, m_folders);
        item->setData(kPathRole, path);
        ++depth;
    }
    // The current row is the folder shown itself, the last entry of the chain, before its
    // sub-folders are added.
    m_folders->setCurrentRow(m_folders->count() - 1);
    for (const auto& info :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item =
            new QListWidgetItem(closed, QString(depth * 2, QLatin1Char(' ')) + info.fileName(), m_folders);
        item->setData(kPathRole, info.absoluteFilePath());
    }
    fillFiles();
    emit folderChanged(m_folder);
    return true;
}

void FolderLists::fillFiles() {
    m_files->clear();
    // Before the first successful setFolder there is no folder, so the file list stays empty.
    if (m_folder.isEmpty()) return;
    QDir files(m_folder);
    // Name filters ignore letter case: "PHOTO.JPG" is listed under "*.jpg".
    files.setNameFilters(m_patterns);
    files.setFilter(QDir::Files);
    files.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const auto& name : files.entryList()) m_files->addItem(name);
}

QStringList FolderLists::fileNames() const {
    QStringList names;
    for (int i = 0; i < m_files->count(); ++i) names << m_files->item(i)->text();
    return names;
}

QString FolderLists::selectedFile() const {
    const auto* item = m_files->currentItem();
    // The current item counts only while it is also selected, so a list with a cursor but no
    // selection gives an empty name.
    return item && item->isSelected() ? item->text() : QString();
}

void FolderLists::driveChosen(int index) {
    const QString root = m_drive->itemData(index).toString();
    // A drive's current folder: the working directory when it lies on that
    // drive, else the drive's root.
    const QString target = volumeOf(QDir::currentPath()) == root ? QDir::currentPath() : root;
    if (!setFolder(target)) {
        // The combo box is put back on the drive of the folder still shown, and the optional
        // m_driveError callback is called when it is set.
        selectDriveOf(m_folder);
        if (m_driveError) m_driveError();
    }
}

void FolderLists::folderChosen(QListWidgetItem* item) {
    // The stored full path is used, because the item text is indented and holds only the last
    // folder name.
    if (item) setFolder(item->data(kPathRole).toString());
}

}  // namespace vornel
