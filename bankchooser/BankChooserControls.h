#pragma once
// The seven controls of a bank file chooser, placed in a 560 x 330 window:
// the name box "Text1", the bank list "File1", the drive list "Drive1", the
// folder tree "Dir1", "&Ouvrir" ("bout_open", the default button),
// "&Annuler" ("Command1") and, when asked for, "&Nouveau" ("Command2").
// The lists start at the working directory with the bank files; a click on
// a file name puts it in the name box. The window connects the buttons.

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace vornel {

class FolderLists;

struct BankChooserControls {
    QLineEdit* text1 = nullptr;
    QListWidget* file1 = nullptr;
    QComboBox* drive1 = nullptr;
    QTreeWidget* dir1 = nullptr;
    QPushButton* boutOpen = nullptr;
    QPushButton* command1 = nullptr;
    QPushButton* command2 = nullptr;  // null without "&Nouveau"
    FolderLists* lists = nullptr;     // owned by the window
};

BankChooserControls addBankChooserControls(QWidget& window, bool withNew);

}  // namespace vornel
