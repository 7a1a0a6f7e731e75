#pragma once
// The destination chooser "Choix du fichier destination" of the transfer
// window: drive, folder and file lists ("*.qzb"), a name box, "&Ouvrir",
// "&Nouveau" (a name only: nothing is created) and "&Annuler".

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vornel {

class FolderLists;
class FormEdit;
class Form_export;

class Form_choixtransfert : public QWidget {
    Q_OBJECT
public:
    Form_choixtransfert(FormEdit& editor, Form_export& transfer);

    void bout_open_Click();
    void Command2_Click();
    void Command1_Click();
    FolderLists& lists() { return *m_lists; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Closes the chooser and gives the transfer window back its focus.
    void backToTransfer();

    FormEdit& m_editor;
    Form_export& m_transfer;
    FolderLists* m_lists = nullptr;
    QComboBox* m_drive1 = nullptr;
    QListWidget* m_dir1 = nullptr;
    QListWidget* m_file1 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QPushButton* m_boutOpen = nullptr;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command2 = nullptr;
};

}  // namespace vornel
