/*
 * Handles the window that picks the destination bank of a transfer. "&Ouvrir" checks the typed
 * name against the bank in use and the program folder. "&Nouveau" asks for a new name and checks
 * it against the files listed. A good name from either is handed to the transfer window, and the
 * chooser then closes. Every way out ends in closeEvent, which gives the transfer window its focus
 * back; the dialog deletes itself on close.
 */
#include "DestinationChooserDialog.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

#include "BankChooser.h"
#include "EditorToolActions.h"
#include "FolderLists.h"
#include "EditorWindow.h"
#include "TransferDialog.h"
#include "ToolWidgets.h"

namespace vornel {

DestinationChooserDialog::DestinationChooserDialog(EditorWindow& editor, TransferDialog& transfer)
    : QDialog(&transfer), m_editor(editor), m_transfer(transfer) {
    setObjectName("Form_choixtransfert");
    setWindowTitle(qs("Choix du fichier destination"));
    // Because of this, each close destroys the chooser, so nothing may keep a pointer to it after
    // backToTransfer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    // The bank chooser's controls, with "&Nouveau"; the lists start at the
    // working directory.
    m_controls = addBankChooserControls(*this, true);
    connect(m_controls.boutOpen, &QPushButton::clicked, this, &DestinationChooserDialog::openSelected);
    connect(m_controls.command1, &QPushButton::clicked, this, &DestinationChooserDialog::cancel);
    connect(m_controls.command2, &QPushButton::clicked, this, &DestinationChooserDialog::nameNewDestination);
}

void DestinationChooserDialog::openSelected() {
    Editor& editor = m_editor.editor();
    // chooseDestination returns either a name or a message. With a message the chooser stays open,
    // so the user can correct the name box.
    const DestinationChoice choice = chooseDestination(m_controls.text1->text().toStdString(),
                                                       editor.state().NomFichier, editor.programFolder());
    if (!choice.name) {
        editor.services().dialogs.message(choice.message, kErrorTitle, MsgButtons::Ok,
                                          choice.exclamation ? MsgIcon::Exclamation : MsgIcon::None);
        return;
    }
    m_transfer.setDestination(qs(*choice.name));
    backToTransfer();
}

void DestinationChooserDialog::nameNewDestination() {
    Editor& editor = m_editor.editor();
    Dialogs& dialogs = editor.services().dialogs;
    // The typed answer is checked against the names shown in the file list, so the bank chosen is
    // judged by what the user sees.
    const auto answer = dialogs.inputBox(kNewBankPrompt, programTitle(), "");
    std::vector<std::string> listed;
    for (const auto& name : m_controls.lists->fileNames()) listed.push_back(name.toStdString());
    const NewDestination d = newDestination(answer, listed, editor.programFolder());
    // A message means the name was refused and is shown with a stop icon. No message and no name
    // (for instance an input box that was left) keeps the chooser open without a word.
    if (!d.message.empty()) {
        dialogs.message(d.message, kErrorTitle, MsgButtons::Ok, MsgIcon::Stop);
        return;
    }
    if (!d.name) return;
    m_transfer.setDestination(qs(*d.name));
    backToTransfer();
}

void DestinationChooserDialog::cancel() { backToTransfer(); }

void DestinationChooserDialog::backToTransfer() { close(); }

// Closing with the window button also passes through here, so focus goes back to the transfer
// window however the chooser closes.
void DestinationChooserDialog::closeEvent(QCloseEvent* event) {
    // However the chooser closes, the transfer window gets its focus back.
    giveBack(&m_transfer);
    event->accept();
}

}  // namespace vornel
