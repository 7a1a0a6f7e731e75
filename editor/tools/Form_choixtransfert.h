#pragma once
// The destination chooser "Choix du fichier destination" of the transfer
// window: drive, folder and file lists ("*.qzb"), a name box, "&Ouvrir",
// "&Nouveau" (a name only: nothing is created) and "&Annuler". A dialog of
// the transfer window, modal to it; Enter presses "&Ouvrir", Escape
// "&Annuler".

#include <QDialog>

#include "BankChooserControls.h"

namespace vornel {

class FormEdit;
class Form_export;

class Form_choixtransfert : public QDialog {
    Q_OBJECT
public:
    Form_choixtransfert(FormEdit& editor, Form_export& transfer);

    void bout_open_Click();
    void Command2_Click();  // "&Nouveau": names a destination bank to be created
    void Command1_Click();  // "&Annuler": back to the transfer window
    // Escape: as "&Annuler".
    void reject() override { Command1_Click(); }
    FolderLists& lists() { return *m_controls.lists; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Closes the chooser and gives the transfer window back its focus.
    void backToTransfer();

    FormEdit& m_editor;
    Form_export& m_transfer;
    BankChooserControls m_controls;
};

}  // namespace vornel
