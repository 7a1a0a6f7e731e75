#pragma once
// The bank chooser window "Ouverture d'un fichier": drive, folder and file
// lists, the name box and the buttons. It disables the window that opened
// it while it is shown and enables it again when it closes, whichever way.

#include <QPointer>
#include <QWidget>

#include <memory>

#include "BankChooser.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;

namespace vornel {

class form_fichier : public QWidget {
    Q_OBJECT
public:
    // A top-level window; `callerWindow` is disabled until it closes.
    form_fichier(BankChooserCaller& caller, Dialogs& dialogs, QWidget* callerWindow);
    ~form_fichier() override;

    // Creates the chooser (deleted when it closes), disables the caller and
    // shows it.
    static form_fichier* open(BankChooserCaller& caller, Dialogs& dialogs, QWidget* callerWindow);

    // The folder the lists show, and the names in the file list.
    QString folder() const { return m_folder; }
    void setFolder(const QString& folder);
    std::vector<std::string> listedNames() const;

signals:
    void chooserClosed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillDrives();
    void Drive1_Change(int index);
    void Dir1_Change(QTreeWidgetItem* item);
    void File1_Click(QListWidgetItem* item);
    void bout_open_Click();
    void Command2_Click();

    BankChooser m_logic;
    QPointer<QWidget> m_caller;
    QString m_folder;
    bool m_enabledCaller = false;

    QComboBox* m_drive1;
    QTreeWidget* m_dir1;
    QListWidget* m_file1;
    QLineEdit* m_text1;
    QPushButton* m_boutOpen;
    QPushButton* m_command1;
    QPushButton* m_command2 = nullptr;
};

}  // namespace vornel
