#pragma once
// Drive, folder and file lists bound to one another: the drive list moves
// the folder list, the folder list moves the file list, which shows the
// files of one folder matching a pattern ("*.qzb", "*.jpg;*.bmp"). The
// windows place the three controls; this object fills them.
//
// The drive list holds the mounted volumes that can be read, the root
// first, and always shows the volume of the folder shown. The folder list
// is a tree: the folders from the volume's root down to the folder shown
// (open, that one current), then its own sub-folders (closed); a folder is
// entered by a double click or Enter.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace vornel {

class FolderLists : public QObject {
    Q_OBJECT
public:
    // The role under which each folder-list entry keeps its full path.
    static constexpr int kPathRole = Qt::UserRole + 1;

    FolderLists(QComboBox* drive, QTreeWidget* folders, QListWidget* files, QObject* parent = nullptr);

    // "*.jpg;*.bmp": patterns separated by ";", letter case ignored.
    void setPattern(const QString& pattern);
    // Shows `folder`; false when it cannot be read.
    bool setFolder(const QString& folder);
    QString folder() const { return m_folder; }
    QStringList fileNames() const;
    // The name selected in the file list (empty when none).
    QString selectedFile() const;

    // Called when a drive cannot be read; the drive list is set back.
    void setDriveErrorHandler(std::function<void()> handler) { m_driveError = std::move(handler); }

signals:
    void folderChanged(const QString& folder);
    void fileClicked(const QString& name);

private:
    void fillDrives();
    void selectDriveOf(const QString& folder);
    void driveChosen(int index);
    void folderChosen(QTreeWidgetItem* item);
    void fillFolders(const QString& folder);
    void fillFiles();

    QComboBox* m_drive;
    QTreeWidget* m_folders;
    QListWidget* m_files;
    QString m_folder;
    QStringList m_patterns;
    std::function<void()> m_driveError;
};

}  // namespace vornel
