#pragma once
// The report of "Importer des questions...": the counts in bold, then one
// line per question skipped or changed, and "&OK" to close.
//
// Window objectName `Form_rapportimport`; its controls keep their historical objectNames, which
// tools that drive the running program look for: LabelRapport, TextRapport, CommandOK (`_i`: one
// per index, from 0).

#include <QDialog>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vornel {

class ImportReportDialog : public QDialog {
    Q_OBJECT
public:
    ImportReportDialog(QWidget* parent, const std::string& title, const std::string& report);

private:
    QLabel* m_labelRapport = nullptr;
    QPlainTextEdit* m_textRapport = nullptr;
    QPushButton* m_commandOK = nullptr;
};

}  // namespace vornel
