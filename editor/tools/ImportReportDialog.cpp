/*
 * Shows an import report split at its first line break. The first line becomes a bold label and
 * the remaining lines go in a read-only text box below it. A one-line report hides the box and
 * shrinks the window, and "&OK" accepts the dialog.
 */
#include "ImportReportDialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ToolWidgets.h"

namespace vornel {

ImportReportDialog::ImportReportDialog(QWidget* parent, const std::string& title, const std::string& report)
    : QDialog(parent) {
    setObjectName("Form_rapportimport");
    setWindowTitle(qs(title));
    resize(640, 360);
    // Trimmed first, so a report ending in a line break counts as one line. For example "3
    // importées\n" becomes "3 importées", firstBreak is -1, and only the label shows in a 480 by
    // 120 window.
    const QString text = qs(report).trimmed();
    const qsizetype firstBreak = text.indexOf('\n');
    m_labelRapport = new QLabel(firstBreak < 0 ? text : text.left(firstBreak), this);
    m_labelRapport->setObjectName("LabelRapport");
    m_labelRapport->setWordWrap(true);
    QFont bold = m_labelRapport->font();
    bold.setBold(true);
    m_labelRapport->setFont(bold);
    // mid(firstBreak + 1) skips the break itself. For "2 sautées\nQ4 vide" the label reads "2
    // sautées" and the box reads "Q4 vide".
    m_textRapport = new QPlainTextEdit(firstBreak < 0 ? QString() : text.mid(firstBreak + 1), this);
    m_textRapport->setObjectName("TextRapport");
    m_textRapport->setReadOnly(true);
    m_textRapport->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_textRapport->setVisible(firstBreak >= 0);
    m_commandOK = new QPushButton(qs("&OK"), this);
    m_commandOK->setObjectName("CommandOK");
    m_commandOK->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_labelRapport);
    // Stretch 1 gives all extra height to the text box, so the label and button keep their sizes
    // when the window grows.
    layout->addWidget(m_textRapport, 1);
    layout->addWidget(m_commandOK, 0, Qt::AlignHCenter);
    if (firstBreak < 0) resize(480, 120);
    connect(m_commandOK, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace vornel
