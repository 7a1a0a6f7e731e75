#include "FileDialogs.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace vornel {

void setUpFileDialog(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.resize(820, 500);
    // The widths the dialog kept from its last use are too narrow for
    // « Dernière modification » and the French names of file types.
    if (auto* list = dialog.findChild<QTreeView*>("treeView")) {
        QHeaderView* header = list->header();
        header->resizeSection(0, 250);
        header->resizeSection(1, 100);
        header->resizeSection(2, 170);
        header->resizeSection(3, 150);
    }
}

}  // namespace vornel
