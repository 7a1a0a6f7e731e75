/*
 * Chooses the destination bank for the transfer window. The constructor lays out the shared bank
 * chooser controls and wires the three buttons. "&Ouvrir" and "&Nouveau" each run a rule function
 * on what the user gave. The result is either a message, with the chooser staying open, or a name
 * that is handed to the transfer window through setDestination before the chooser closes. Every
 * way of closing goes through closeEvent, which hands focus back to the transfer window.
 */
#include "Form_choixtransfert.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

#include "BankChooser.h"
#include "EditorToolActions.h"
#include "FolderLists.h"
#include "FormEdit.h"
#include "Form_export.h"
#include "ToolWidgets.h"

namespace vornel {

// The transfer window is the parent, so window modality blocks only that window. WA_DeleteOnClose
// destroys the chooser once it closes.
Form_choixtransfert::Form_choixtransfert(FormEdit& editor, Form_export& transfer)
    : QDialog(&transfer), m_editor(editor), m_transfer(transfer) {
    setObjectName("Form_choixtransfert");
    setWindowTitle(qs("Choix du fichier destination"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    // The bank chooser's controls, with "&Nouveau"; the lists start at the
    // working directory.
    m_controls = addBankChooserControls(*this, true);
    connect(m_controls.boutOpen, &QPushButton::clicked, this, &Form_choixtransfert::bout_open_Click);
    connect(m_controls.command1, &QPushButton::clicked, this, &Form_choixtransfert::Command1_Click);
    connect(m_controls.command2, &QPushButton::clicked, this, &Form_choixtransfert::Command2_Click);
}

// chooseDestination judges the typed name against the bank file now open and the program folder.
// When it returns no name, its message is shown with an exclamation icon or none, as the choice
// says, and the chooser stays open for another try.
void Form_choixtransfert::bout_open_Click() {
    Editor& editor = m_editor.editor();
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

// newDestination gets the typed answer, the names now in the file list and the program folder. A
// message is shown with a stop icon and the chooser stays open. No name and no message simply
// returns, also leaving it open.
void Form_choixtransfert::Command2_Click() {
    Editor& editor = m_editor.editor();
    Dialogs& dialogs = editor.services().dialogs;
    const auto answer = dialogs.inputBox(kNewBankPrompt, programTitle(), "");
    std::vector<std::string> listed;
    for (const auto& name : m_controls.lists->fileNames()) listed.push_back(name.toStdString());
    const NewDestination d = newDestination(answer, listed, editor.programFolder());
    if (!d.message.empty()) {
        dialogs.message(d.message, kErrorTitle, MsgButtons::Ok, MsgIcon::Stop);
        return;
    }
    if (!d.name) return;
    m_transfer.setDestination(qs(*d.name));
    backToTransfer();
}

void Form_choixtransfert::Command1_Click() { backToTransfer(); }

// Only closes; giving focus back is left to closeEvent so that the title-bar close behaves the
// same way.
void Form_choixtransfert::backToTransfer() { close(); }

void Form_choixtransfert::closeEvent(QCloseEvent* event) {
    // However the chooser closes, the transfer window gets its focus back.
    giveBack(&m_transfer);
    event->accept();
}

}  // namespace vornel
