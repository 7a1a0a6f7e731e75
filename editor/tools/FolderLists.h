#pragma once
// Drive, folder and file lists bound to one another: the drive list moves
// the folder list, the folder list moves the file list, which shows the
// files of one folder matching a pattern ("*.jpg;*.bmp"). The tools'
// windows place the three controls; this object fills them.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QListWidget;
class QListWidgetItem;

namespace vornel {

class FolderLists : public QObject {
    Q_OBJECT
public:
    FolderLists(QComboBox* drive, QListWidget* folders, QListWidget* files, QObject* parent = nullptr);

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
    void folderChosen(QListWidgetItem* item);
    void fillFiles();

    QComboBox* m_drive;
    QListWidget* m_folders;
    QListWidget* m_files;
    QString m_folder;
    QStringList m_patterns;
    std::function<void()> m_driveError;
};

}  // namespace vornel
