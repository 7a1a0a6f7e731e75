#include "SearchDialog.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "EditorToolActions.h"
#include "EditorWindow.h"

namespace vornel {

SearchDialog::SearchDialog(EditorWindow& editor) : QDialog(&editor), m_editor(editor) {
    setObjectName("form_rech");
    setWindowTitle(QStringLiteral("Recherche de questions"));
    setFixedSize(470, 206);

    const char* labels[2] = {"Aller à la fiche numéro :", "Rechercher le texte suivant :"};
    for (int i = 0; i < 2; ++i) {
        const int y = 16 + i * 40;
        m_optrech[i] = new QRadioButton(this);
        m_optrech[i]->setObjectName(QStringLiteral("optrech_%1").arg(i));
        m_optrech[i]->setGeometry(14, y + 2, 22, 22);
        m_etiqrech[i] = new QLabel(QString::fromUtf8(labels[i]), this);
        m_etiqrech[i]->setObjectName(QStringLiteral("etiqrech_%1").arg(i));
        m_etiqrech[i]->setGeometry(38, y, 196, 26);
        m_textrech[i] = new QLineEdit(this);
        m_textrech[i]->setObjectName(QStringLiteral("textrech_%1").arg(i));
        m_textrech[i]->setGeometry(236, y, 220, 26);
        m_textrech[i]->installEventFilter(this);
        m_etiqrech[i]->setBuddy(m_textrech[i]);
    }
    const char* captions[2] = {"Aller à la marque suivante", "Aller au fichier Son/Image suivant"};
    for (int i = 2; i < 4; ++i) {
        m_optrech[i] = new QRadioButton(QString::fromUtf8(captions[i - 2]), this);
        m_optrech[i]->setObjectName(QStringLiteral("optrech_%1").arg(i));
        m_optrech[i]->setGeometry(14, 96 + (i - 2) * 28, 440, 24);
    }
    m_optrech[0]->setChecked(true);

    m_boutOK = new QPushButton(QStringLiteral("&Rechercher"), this);
    m_boutOK->setObjectName("boutOK");
    m_boutOK->setGeometry(96, 160, 130, 32);
    m_boutOK->setDefault(true);
    m_boutcancel = new QPushButton(QStringLiteral("&Fin de recherche"), this);
    m_boutcancel->setObjectName("boutcancel");
    m_boutcancel->setGeometry(244, 160, 150, 32);

    connect(m_boutOK, &QPushButton::clicked, this, &SearchDialog::runSearch);
    connect(m_boutcancel, &QPushButton::clicked, this, &SearchDialog::cancel);
}

int SearchDialog::mode() const {
    for (int i = 0; i < 4; ++i)
        if (m_optrech[i]->isChecked()) return i;
    return 0;
}

bool SearchDialog::eventFilter(QObject* watched, QEvent* event) {
    // A text box that gets the focus selects its own search mode.
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < 2; ++i)
            if (watched == m_textrech[i]) m_optrech[i]->setChecked(true);
    }
    return QDialog::eventFilter(watched, event);
}

void SearchDialog::runSearch() {
    // What was typed in the editor since the last save is kept first; a
    // sheet without a correct answer stops the search.
    if (!saveSheetBeforeSearch(m_editor.editor())) {
        m_editor.showSheet();
        return;
    }
    const int m = mode();
    const auto searchMode = static_cast<SearchMode>(m);
    const std::string value = m < 2 ? m_textrech[m]->text().toStdString() : std::string();
    const int sheet = searchSheet(m_editor.editor(), searchMode, value);
    // The sheet is shown with the editor enabled, which is then disabled
    // again until the search ends.
    m_editor.setEnabled(true);
    m_editor.goToSheet(sheet);
    m_editor.setEnabled(false);
    setEnabled(true);
    show();
    raise();
    activateWindow();
}

void SearchDialog::cancel() {
    hide();
    m_editor.setEnabled(true);
    m_editor.activateWindow();
    m_editor.setFocus();
}

void SearchDialog::closeEvent(QCloseEvent* event) {
    // Closed by its frame: put away like "&Fin de recherche", so the editor
    // is never left disabled.
    event->ignore();
    cancel();
}

}  // namespace vornel
