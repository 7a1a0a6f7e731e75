/*
 * Builds the chooser's controls as children of a fixed 560 x 330 window and binds the drive,
 * folder and file lists through a FolderLists, without connecting any button. The returned struct
 * gives the window direct access to each control.
 */
#include "BankChooserControls.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "BankChooser.h"
#include "FolderLists.h"

namespace vornel {

// Every widget is parented to `window`, so the window owns and deletes them; the geometry is
// fixed, in pixels.
BankChooserControls addBankChooserControls(QWidget& window, bool withNew) {
    window.setFixedSize(560, 330);
    BankChooserControls c;

    c.text1 = new QLineEdit(&window);
    c.text1->setObjectName("Text1");
    c.text1->setGeometry(12, 12, 250, 26);

    c.file1 = new QListWidget(&window);
    c.file1->setObjectName("File1");
    c.file1->setGeometry(12, 46, 250, 222);

    c.drive1 = new QComboBox(&window);
    c.drive1->setObjectName("Drive1");
    c.drive1->setGeometry(276, 12, 272, 26);

    c.dir1 = new QTreeWidget(&window);
    c.dir1->setObjectName("Dir1");
    c.dir1->setGeometry(276, 46, 272, 222);

    c.boutOpen = new QPushButton(QStringLiteral("&Ouvrir"), &window);
    c.boutOpen->setObjectName("bout_open");
    c.boutOpen->setGeometry(12, 284, 120, 32);
    // As the default button, "&Ouvrir" is pressed by Enter in the dialog.
    c.boutOpen->setDefault(true);

    c.command1 = new QPushButton(QStringLiteral("&Annuler"), &window);
    c.command1->setObjectName("Command1");
    c.command1->setGeometry(142, 284, 120, 32);

    // When withNew is false, command2 stays null, and callers must test it before connecting.
    if (withNew) {
        c.command2 = new QPushButton(QStringLiteral("&Nouveau"), &window);
        c.command2->setObjectName("Command2");
        c.command2->setGeometry(428, 284, 120, 32);
    }

    // setPattern runs before setFolder. Its own refill finds no folder yet and lists nothing, and
    // setFolder then fills all three lists with the bank pattern already in place.
    c.lists = new FolderLists(c.drive1, c.dir1, c.file1, &window);
    c.lists->setPattern(QString::fromUtf8(kBankPattern));
    c.lists->setFolder(QDir::currentPath());
    // A click in the file list copies the bare file name, without its folder, into the name box.
    QObject::connect(c.lists, &FolderLists::fileClicked, c.text1, &QLineEdit::setText);
    return c;
}

}  // namespace vornel
