#pragma once
// The bank chooser window "Ouverture d'un fichier": drive, folder and file
// lists, the name box and the buttons. It disables the window that opened
// it while it is shown and enables it again when it closes, whichever way.

#include <QPointer>
#include <QWidget>

#include "BankChooser.h"
#include "BankChooserControls.h"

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
    QString folder() const;
    void setFolder(const QString& folder);
    std::vector<std::string> listedNames() const;

signals:
    void chooserClosed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void bout_open_Click();
    void Command2_Click();

    BankChooser m_logic;
    QPointer<QWidget> m_caller;
    bool m_enabledCaller = false;
    BankChooserControls m_controls;
};

}  // namespace vornel
