/*
 * Keeps a drive combo box, a folder tree and a file list in step for one current folder. setFolder
 * is the single entry point: it stores the absolute path, selects the drive, rebuilds the tree
 * from the volume root and refills the file list. User choices in the drive or folder list call
 * setFolder again, and clicks in the file list are reported through fileClicked.
 */
#include "FolderLists.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

namespace vornel {

namespace {
// For example, a folder on the root volume gives "/".
QString volumeOf(const QString& folder) { return QStorageInfo(folder).rootPath(); }
}  // namespace

// The drives are filled here, while m_folder is still empty, so no drive matches a folder until
// the first setFolder. QComboBox::activated fires only on user choices, not on the programmatic
// setCurrentIndex.
FolderLists::FolderLists(QComboBox* drive, QTreeWidget* folders, QListWidget* files, QObject* parent)
    : QObject(parent), m_drive(drive), m_folders(folders), m_files(files) {
    m_folders->setHeaderHidden(true);
    m_folders->setRootIsDecorated(false);
    m_folders->setIndentation(14);
    fillDrives();
    connect(m_drive, &QComboBox::activated, this, &FolderLists::driveChosen);
    connect(m_folders, &QTreeWidget::itemActivated, this, &FolderLists::folderChosen);
    connect(m_files, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item) emit fileClicked(item->text());
    });
}

// Only volumes that are both valid and ready are listed. With "/", "/mnt/usb" and "/data", the
// order becomes "/", "/data", "/mnt/usb".
void FolderLists::fillDrives() {
    m_drive->clear();
    QList<QStorageInfo> volumes;
    for (const auto& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady()) volumes.push_back(v);
    // The root first, then the others by their path.
    std::stable_sort(volumes.begin(), volumes.end(), [](const QStorageInfo& a, const QStorageInfo& b) {
        if (a.isRoot() != b.isRoot()) return a.isRoot();
        return a.rootPath() < b.rootPath();
    });
    for (const auto& v : volumes) {
        // A volume mounted twice is listed once.
        if (m_drive->findData(v.rootPath()) >= 0) continue;
        QString label = v.rootPath();
        const QString name = v.displayName();
        // A volume shown as "/mnt/usb" with display name "USB" is labelled "/mnt/usb  [USB]". The
        // item data is always the bare root path, which findData compares.
        if (!name.isEmpty() && name != label) label += QStringLiteral("  [") + name + QStringLiteral("]");
        m_drive->addItem(label, v.rootPath());
    }
}

// If the folder's volume is not listed, the current drive entry is left unchanged.
void FolderLists::selectDriveOf(const QString& folder) {
    const int i = m_drive->findData(volumeOf(folder));
    if (i >= 0) m_drive->setCurrentIndex(i);
}

void FolderLists::setPattern(const QString& pattern) {
    // "*.jpg;*.bmp" gives two patterns, and empty parts such as ";;" are dropped. The file list is
    // refilled at once for the current folder.
    m_patterns = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    fillFiles();
}

// On failure nothing changes and the previous folder stays shown. m_folder is set first because
// fillFiles reads it, and folderChanged is emitted only once all three lists match.
bool FolderLists::setFolder(const QString& folder) {
    QDir dir(folder);
    if (!dir.exists() || !dir.isReadable()) return false;
    m_folder = dir.absolutePath();
    selectDriveOf(m_folder);
    fillFolders(m_folder);
    fillFiles();
    emit folderChanged(m_folder);
    return true;
}

// The chain climbs with cdUp from the folder to its volume root. For example, /data/jeux/banques
// on "/" gives "/", "/data", "/data/jeux", "/data/jeux/banques". The loop also stops at a
// filesystem root or when cdUp fails, so it always ends with at least one entry.
void FolderLists::fillFolders(const QString& folder) {
    m_folders->clear();
    const QString root = QDir(volumeOf(folder)).absolutePath();
    QStringList chain;
    for (QDir d(folder);;) {
        chain.prepend(d.absolutePath());
        if (d.absolutePath() == root || d.isRoot() || !d.cdUp()) break;
    }
    const QIcon open = m_folders->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = m_folders->style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem* parent = nullptr;
    for (const auto& path : chain) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_folders);
        // A root is shown by its full path (for example "/"), and other folders by their last
        // component.
        item->setText(0, QDir(path).isRoot() ? path : QDir(path).dirName());
        item->setIcon(0, open);
        item->setData(0, kPathRole, path);
        item->setExpanded(true);
        parent = item;
    }
    // Sub-folders hang under the last chain item, the folder shown, sorted without regard to
    // letter case.
    for (const auto& info :
         QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, info.fileName());
        item->setIcon(0, closed);
        item->setData(0, kPathRole, info.absoluteFilePath());
    }
    if (parent) {
        parent->setExpanded(true);
        // The folder shown becomes the current item, which is what the tests read back through
        // kPathRole.
        m_folders->setCurrentItem(parent);
    }
}

void FolderLists::fillFiles() {
    m_files->clear();
    // Before any setFolder the list stays empty.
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
    // An item must be selected as well as current, so a current but unselected item gives an empty
    // string.
    return item && item->isSelected() ? item->text() : QString();
}

void FolderLists::driveChosen(int index) {
    const QString root = m_drive->itemData(index).toString();
    // A drive's current folder: the working directory when it lies on that
    // drive, else the drive's root.
    const QString target = volumeOf(QDir::currentPath()) == root ? QDir::currentPath() : root;
    // A drive that cannot be read sets the combo back to the shown folder's volume, and the
    // optional handler is then told.
    if (!setFolder(target)) {
        selectDriveOf(m_folder);
        if (m_driveError) m_driveError();
    }
}

// Each tree entry keeps its full path under kPathRole, so choosing an item of the chain climbs
// back up.
void FolderLists::folderChosen(QTreeWidgetItem* item) {
    if (item) setFolder(item->data(0, kPathRole).toString());
}

}  // namespace vornel
