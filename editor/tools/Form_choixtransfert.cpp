#include "Form_choixtransfert.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "BankChooser.h"
#include "EditorToolActions.h"
#include "FolderLists.h"
#include "FormEdit.h"
#include "Form_export.h"
#include "ToolWidgets.h"

namespace vornel {

Form_choixtransfert::Form_choixtransfert(FormEdit& editor, Form_export& transfer)
    : QWidget(&transfer, Qt::Dialog), m_editor(editor), m_transfer(transfer) {
    setObjectName("Form_choixtransfert");
    setWindowTitle(qs("Choix du fichier destination"));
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
    m_dir1 = new QListWidget(this);
    m_dir1->setObjectName("Dir1");
    m_dir1->setGeometry(276, 46, 272, 222);

    m_boutOpen = new QPushButton(qs("&Ouvrir"), this);
    m_boutOpen->setObjectName("bout_open");
    m_boutOpen->setGeometry(12, 284, 120, 32);
    m_boutOpen->setDefault(true);
    m_command1 = new QPushButton(qs("&Annuler"), this);
    m_command1->setObjectName("Command1");
    m_command1->setGeometry(142, 284, 120, 32);
    m_command2 = new QPushButton(qs("&Nouveau"), this);
    m_command2->setObjectName("Command2");
    m_command2->setGeometry(428, 284, 120, 32);

    m_lists = new FolderLists(m_drive1, m_dir1, m_file1, this);
    m_lists->setPattern(qs(kBankPattern));
    m_lists->setFolder(QDir::currentPath());
    connect(m_lists, &FolderLists::fileClicked, m_text1, &QLineEdit::setText);

    connect(m_boutOpen, &QPushButton::clicked, this, &Form_choixtransfert::bout_open_Click);
    connect(m_command1, &QPushButton::clicked, this, &Form_choixtransfert::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &Form_choixtransfert::Command2_Click);
}

void Form_choixtransfert::bout_open_Click() {
    Editor& editor = m_editor.editor();
    const DestinationChoice choice =
        chooseDestination(m_text1->text().toStdString(), editor.state().NomFichier, editor.programFolder());
    if (!choice.name) {
        editor.services().dialogs.message(choice.message, kErrorTitle, MsgButtons::Ok,
                                          choice.exclamation ? MsgIcon::Exclamation : MsgIcon::None);
        return;
    }
    m_transfer.setDestination(qs(*choice.name));
    backToTransfer();
}

void Form_choixtransfert::Command2_Click() {
    Editor& editor = m_editor.editor();
    Dialogs& dialogs = editor.services().dialogs;
    const auto answer = dialogs.inputBox(kNewBankPrompt, programTitle(), "");
    std::vector<std::string> listed;
    for (const auto& name : m_lists->fileNames()) listed.push_back(name.toStdString());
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

void Form_choixtransfert::backToTransfer() { close(); }

void Form_choixtransfert::closeEvent(QCloseEvent* event) {
    // However the chooser closes, the transfer window gets its focus back.
    giveBack(&m_transfer);
    event->accept();
}

}  // namespace vornel
