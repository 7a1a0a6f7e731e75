#pragma once
// The report of "Importer des questions...": the counts in bold, then one
// line per question skipped or changed, and "&OK" to close.

#include <QDialog>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vornel {

class Form_rapportimport : public QDialog {
    Q_OBJECT
public:
    Form_rapportimport(QWidget* parent, const std::string& title, const std::string& report);

private:
    QLabel* m_labelRapport = nullptr;
    QPlainTextEdit* m_textRapport = nullptr;
    QPushButton* m_commandOK = nullptr;
};

}  // namespace vornel
