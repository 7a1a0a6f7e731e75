#pragma once
// The bank chooser window "Ouverture d'un fichier": drive, folder and file
// lists, the name box and the buttons. A dialog of the window that opened
// it, modal to it: it disables that window while it is shown and enables
// it again when it closes, whichever way. Enter presses "&Ouvrir", Escape
// "&Annuler".
//
// Window objectName `form_fichier`; its controls keep their historical objectNames, which tools
// that drive the running program look for: Drive1, Dir1, File1, Text1, bout_open, Command1,
// Command2 (`_i`: one per index, from 0).

#include <QDialog>
#include <QPointer>

#include "BankChooser.h"
#include "BankChooserControls.h"

namespace vornel {

class BankChooserDialog : public QDialog {
    Q_OBJECT
public:
    // A dialog of `callerWindow`, which is disabled until it closes.
    BankChooserDialog(BankChooserCaller& caller, Dialogs& dialogs, QWidget* callerWindow);
    ~BankChooserDialog() override;

    // Creates the chooser (deleted when it closes), disables the caller and
    // shows it.
    static BankChooserDialog* open(BankChooserCaller& caller, Dialogs& dialogs, QWidget* callerWindow);

    // The folder the lists show, and the names in the file list.
    QString folder() const;
    void setFolder(const QString& folder);
    std::vector<std::string> listedNames() const;

    // Escape: as "&Annuler".
    void reject() override;

signals:
    void chooserClosed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void openSelected();
    void createNewBank();  // "&Nouveau" (the editor only): creates a new bank

    BankChooser m_logic;
    QPointer<QWidget> m_caller;
    bool m_enabledCaller = false;
    BankChooserControls m_controls;
};

}  // namespace vornel
