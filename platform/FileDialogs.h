#pragma once
// One look for the programs' file dialogs: Qt's own dialog (in French, with
// French sizes and dates, the same on every desktop), big enough for its
// name, size, type and date columns.

class QFileDialog;

namespace vornel {

void setUpFileDialog(QFileDialog& dialog);

}  // namespace vornel
