/*
 * Hosts the bank chooser in a window-modal QDialog that deletes itself on close. The buttons are
 * routed to BankChooser, which does the logic, while the dialog handles the caller window's
 * enabled state. open disables the caller, and closeEvent re-enables it, with the destructor doing
 * so only if no close event ran.
 */
#include "BankChooserDialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "FolderLists.h"

namespace vornel {

// BankChooser gets the application name as the input box title and its default program folder ".",
// so new banks are made relative to the working directory.
BankChooserDialog::BankChooserDialog(BankChooserCaller& caller, Dialogs& dialogs, QWidget* callerWindow)
    : QDialog(callerWindow),
      m_logic(caller, dialogs, QCoreApplication::applicationName().toStdString()),
      m_caller(callerWindow) {
    setObjectName("form_fichier");
    setWindowTitle(QString::fromUtf8(kChooserCaption));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);

    // The lists start at the working directory.
    m_controls = addBankChooserControls(*this, caller.offersNewBank());
    connect(m_controls.boutOpen, &QPushButton::clicked, this, &BankChooserDialog::openSelected);
    // "&Annuler" goes through close(), so closeEvent re-enables the caller just as for any other
    // way of closing.
    connect(m_controls.command1, &QPushButton::clicked, this, &QWidget::close);
    if (m_controls.command2)
        connect(m_controls.command2, &QPushButton::clicked, this, &BankChooserDialog::createNewBank);
}

// A chooser destroyed without a close event would otherwise leave the caller disabled; the
// QPointer is null if the caller was already deleted.
BankChooserDialog::~BankChooserDialog() {
    if (!m_enabledCaller && m_caller) m_caller->setEnabled(true);
}

BankChooserDialog* BankChooserDialog::open(BankChooserCaller& caller, Dialogs& dialogs, QWidget* callerWindow) {
    auto* chooser = new BankChooserDialog(caller, dialogs, callerWindow);
    // Disabling the caller disables its dialogs too: the chooser is
    // enabled again after it.
    if (callerWindow) callerWindow->setEnabled(false);
    // raise and activateWindow bring the chooser in front of the caller that was just disabled.
    chooser->setEnabled(true);
    chooser->show();
    chooser->raise();
    chooser->activateWindow();
    return chooser;
}

QString BankChooserDialog::folder() const { return m_controls.lists->folder(); }

void BankChooserDialog::setFolder(const QString& folder) { m_controls.lists->setFolder(folder); }

// Names are converted with toStdString (UTF-8) to match what BankChooser compares against the
// typed name.
std::vector<std::string> BankChooserDialog::listedNames() const {
    std::vector<std::string> names;
    for (const auto& name : m_controls.lists->fileNames()) names.push_back(name.toStdString());
    return names;
}

// The chooser closes only when BankChooser returns true; errors that keep it open have already
// been shown.
void BankChooserDialog::openSelected() {
    if (m_logic.openSelected(m_controls.text1->text().toStdString())) close();
}

void BankChooserDialog::createNewBank() {
    if (m_logic.createNewBank(listedNames())) close();
}

// Routing Escape through close() makes it run closeEvent and WA_DeleteOnClose, exactly like
// "&Annuler".
void BankChooserDialog::reject() { close(); }

void BankChooserDialog::closeEvent(QCloseEvent* event) {
    // Unload: the caller is enabled again, whatever closed the chooser, and
    // is the active window once the chooser has gone.
    if (m_caller) {
        m_caller->setEnabled(true);
        // The activation is deferred to the event loop so that it happens after the chooser has
        // gone. The captured QPointer guards against a caller deleted in the meantime.
        QTimer::singleShot(0, m_caller, [caller = m_caller] {
            if (caller && caller->isVisible()) {
                caller->raise();
                caller->activateWindow();
            }
        });
    }
    // This tells the destructor that the caller has already been enabled.
    m_enabledCaller = true;
    emit chooserClosed();
    event->accept();
}

}  // namespace vornel
