#pragma once
// The destination chooser "Choix du fichier destination" of the transfer
// window: drive, folder and file lists ("*.qzb"), a name box, "&Ouvrir",
// "&Nouveau" (a name only: nothing is created) and "&Annuler". A dialog of
// the transfer window, modal to it; Enter presses "&Ouvrir", Escape
// "&Annuler".
//
// Window objectName `Form_choixtransfert`; its controls keep their historical objectNames, which
// tools that drive the running program look for: Drive1, Dir1, File1, Text1, bout_open, Command1,
// Command2 (`_i`: one per index, from 0).

#include <QDialog>

#include "BankChooserControls.h"

namespace vornel {

class EditorWindow;
class TransferDialog;

class DestinationChooserDialog : public QDialog {
    Q_OBJECT
public:
    DestinationChooserDialog(EditorWindow& editor, TransferDialog& transfer);

    void openSelected();
    void nameNewDestination();  // "&Nouveau": names a destination bank to be created
    void cancel();  // "&Annuler": back to the transfer window
    // Escape: as "&Annuler".
    void reject() override { cancel(); }
    FolderLists& lists() { return *m_controls.lists; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Closes the chooser and gives the transfer window back its focus.
    void backToTransfer();

    EditorWindow& m_editor;
    TransferDialog& m_transfer;
    BankChooserControls m_controls;
};

}  // namespace vornel
