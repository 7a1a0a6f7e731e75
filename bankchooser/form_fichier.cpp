/*
 * Builds the bank chooser as a parentless top-level Qt::Dialog widget that creates its own
 * controls and fills the drive, folder and file lists itself. setFolder rebuilds both the folder
 * tree and the bank file list, and fillDrives then selects the volume of m_folder. The caller
 * window is disabled by open and enabled again in closeEvent, or in the destructor if no close
 * event ran.
 */
#include "form_fichier.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>

namespace vornel {
namespace {
// Role of a folder-list entry: the folder's full path.
constexpr int kPathRole = Qt::UserRole + 1;

QString volumeOf(const QString& folder) { return QStorageInfo(folder).rootPath(); }
}  // namespace

// With no parent, the window is not disabled along with the caller, so open does not need to
// enable it again.
form_fichier::form_fichier(BankChooserCaller& caller, Dialogs& dialogs, QWidget* callerWindow)
    : QWidget(nullptr, Qt::Dialog),
      m_logic(caller, dialogs, QCoreApplication::applicationName().toStdString()),
      m_caller(callerWindow) {
    setObjectName("form_fichier");
    setWindowTitle(QString::fromUtf8(kChooserCaption));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(560, 330);

    m_text1 = new QLineEdit(this);
    m_text1->setObjectName("Text1");
    m_text1->setGeometry(12, 12, 250, 26);

    m_file1 = new QListWidget(this);
    m_file1->setObjectName("File1");
    m_file1->setGeometry(12, 46, 250, 222);

    m_drive1 = new QComboBox(this);
    m_drive1->setObjectName("Drive1");
    m_drive1->setGeometry(276, 12, 272, 26);

    m_dir1 = new QTreeWidget(this);
    m_dir1->setObjectName("Dir1");
    m_dir1->setHeaderHidden(true);
    m_dir1->setRootIsDecorated(false);
    m_dir1->setIndentation(14);
    m_dir1->setGeometry(276, 46, 272, 222);

    m_boutOpen = new QPushButton(QStringLiteral("&Ouvrir"), this);
    m_boutOpen->setObjectName("bout_open");
    m_boutOpen->setGeometry(12, 284, 120, 32);
    m_boutOpen->setDefault(true);

    m_command1 = new QPushButton(QStringLiteral("&Annuler"), this);
    m_command1->setObjectName("Command1");
    m_command1->setGeometry(142, 284, 120, 32);

    // "&Nouveau" is created and connected only when the caller offers new banks.
    if (caller.offersNewBank()) {
        m_command2 = new QPushButton(QStringLiteral("&Nouveau"), this);
        m_command2->setObjectName("Command2");
        m_command2->setGeometry(428, 284, 120, 32);
        connect(m_command2, &QPushButton::clicked, this, &form_fichier::Command2_Click);
    }

    connect(m_boutOpen, &QPushButton::clicked, this, &form_fichier::bout_open_Click);
    connect(m_command1, &QPushButton::clicked, this, &QWidget::close);
    connect(m_file1, &QListWidget::itemClicked, this, &form_fichier::File1_Click);
    connect(m_dir1, &QTreeWidget::itemActivated, this, &form_fichier::Dir1_Change);

    // All three lists start at the working directory.
    setFolder(QDir::currentPath());
    // fillDrives runs after setFolder because it selects the entry of m_folder's volume.
    fillDrives();
    connect(m_drive1, &QComboBox::activated, this, &form_fichier::Drive1_Change);
}

form_fichier::~form_fichier() {
    if (!m_enabledCaller && m_caller) m_caller->setEnabled(true);
}

form_fichier* form_fichier::open(BankChooserCaller& caller, Dialogs& dialogs, QWidget* callerWindow) {
    auto* chooser = new form_fichier(caller, dialogs, callerWindow);
    if (callerWindow) callerWindow->setEnabled(false);
    chooser->show();
    chooser->activateWindow();
    return chooser;
}

// Unlike FolderLists, a volume that appears twice in mountedVolumes is added twice here. The
// current index follows the last entry whose root matches.
void form_fichier::fillDrives() {
    m_drive1->clear();
    QList<QStorageInfo> volumes;
    for (const auto& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady()) volumes.push_back(v);
    // The root first, then the others by their path.
    std::stable_sort(volumes.begin(), volumes.end(), [](const QStorageInfo& a, const QStorageInfo& b) {
        if (a.isRoot() != b.isRoot()) return a.isRoot();
        return a.rootPath() < b.rootPath();
    });
    const QString current = volumeOf(m_folder);
    for (const auto& v : volumes) {
        QString label = v.rootPath();
        const QString name = v.displayName();
        if (!name.isEmpty() && name != label) label += QStringLiteral("  [") + name + QStringLiteral("]");
        m_drive1->addItem(label, v.rootPath());
        if (v.rootPath() == current) m_drive1->setCurrentIndex(m_drive1->count() - 1);
    }
}

// A folder that does not exist is ignored silently, leaving all lists as they were.
void form_fichier::setFolder(const QString& folder) {
    QDir dir(folder);
    if (!dir.exists()) return;
    m_folder = dir.absolutePath();

    // Folder list: the folders from the volume's root down to the folder
    // shown (open), then the folder's own sub-folders, each one level in.
    m_dir1->clear();
    const QString root = QDir(volumeOf(m_folder)).absolutePath();
    QStringList chain;
    for (QDir d(m_folder);;) {
        chain.prepend(d.absolutePath());
        // The climb stops at the volume root, at a filesystem root or when cdUp fails. For
        // example, /data/jeux gives "/", "/data", "/data/jeux".
        if (d.absolutePath() == root || d.isRoot() || !d.cdUp()) break;
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem* parent = nullptr;
    for (const auto& path : chain) {
        const QString name = QDir(path).isRoot() ? path : QDir(path).dirName();
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_dir1);
        item->setText(0, name);
        item->setIcon(0, open);
        item->setData(0, kPathRole, path);
        item->setExpanded(true);
        parent = item;
    }
    // `dir` is the requested path, so sub-folders are read from the same folder that was stored in
    // m_folder.
    const auto subs = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const auto& info : subs) {
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, info.fileName());
        item->setIcon(0, closed);
        item->setData(0, kPathRole, info.absoluteFilePath());
    }
    if (parent) {
        parent->setExpanded(true);
        m_dir1->setCurrentItem(parent);
    }

    // File list: the bank files of the folder, whatever the letter case of
    // their extension.
    m_file1->clear();
    QDir files(m_folder);
    // Only the bank pattern is used, so "BASE.QZB" and "photos.qzb" are both listed.
    files.setNameFilters({QString::fromUtf8(kBankPattern)});
    files.setFilter(QDir::Files);
    files.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const auto& name : files.entryList()) m_file1->addItem(name);
}

std::vector<std::string> form_fichier::listedNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < m_file1->count(); ++i) names.push_back(m_file1->item(i)->text().toStdString());
    return names;
}

// The working directory is used only when it lies on the chosen volume. A root that does not exist
// leaves the lists unchanged through setFolder.
void form_fichier::Drive1_Change(int index) {
    const QString root = m_drive1->itemData(index).toString();
    // A volume's current folder: the working directory when it lies on that
    // volume, else the volume's root.
    if (volumeOf(QDir::currentPath()) == root) setFolder(QDir::currentPath());
    else setFolder(root);
}

void form_fichier::Dir1_Change(QTreeWidgetItem* item) {
    if (item) setFolder(item->data(0, kPathRole).toString());
}

// The bare name is copied, without its folder.
void form_fichier::File1_Click(QListWidgetItem* item) {
    if (item) m_text1->setText(item->text());
}

void form_fichier::bout_open_Click() {
    if (m_logic.bout_open_Click(m_text1->text().toStdString())) close();
}

void form_fichier::Command2_Click() {
    if (m_logic.Command2_Click(listedNames())) close();
}

// Here the caller is only re-enabled, with no deferred raising or activation.
void form_fichier::closeEvent(QCloseEvent* event) {
    // Unload: the caller is enabled again, whatever closed the chooser.
    if (m_caller) m_caller->setEnabled(true);
    m_enabledCaller = true;
    emit chooserClosed();
    event->accept();
}

}  // namespace vornel
