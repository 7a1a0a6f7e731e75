#include "PaperTestDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "PaperTestLayout.h"
#include "PaperTestPreviewDialog.h"
#include "ToolWidgets.h"

namespace vornel {

namespace {

template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

PaperTestDialog::PaperTestDialog(QWidget* parent, PaperTestSource source)
    : QDialog(parent), m_source(std::move(source)) {
    setObjectName("PaperTestDialog");
    setWindowTitle(qs("Imprimer un questionnaire"));
    setWindowModality(Qt::WindowModal);
    for (const PaperCandidate& c : m_source.candidates)
        if (usableOnPaper(c.record)) ++m_usable;

    auto* layout = new QVBoxLayout(this);
    auto* selection = named(new QLabel(this), "LabelSelection");
    selection->setText(m_usable == 1 ? qs("La sélection compte 1 question imprimable.")
                                     : qs("La sélection compte %1 questions imprimables.").arg(m_usable));
    layout->addWidget(selection);

    auto* form = new QFormLayout;
    const QDate today = QDate::currentDate();
    m_title =
        named(new QLineEdit(
                  qs(defaultPaperTitle(m_source.bankName, today.year(), today.month(), today.day())), this),
              "TextTitre");
    m_title->setMinimumWidth(360);
    form->addRow(qs("Ti&tre\u00A0:"), m_title);
    layout->addLayout(form);
    m_header = named(new QCheckBox(qs("&Ligne à remplir par l'élève (nom, prénom, classe, date)"), this),
                     "CheckEntete");
    m_header->setChecked(true);
    layout->addWidget(m_header);

    auto* questions = new QGroupBox(qs("Questions"), this);
    auto* qLayout = new QVBoxLayout(questions);
    m_all = named(new QRadioButton(qs("&Toutes les questions de la sélection"), questions), "OptionToutes");
    auto* drawnRow = new QHBoxLayout;
    m_drawn = named(new QRadioButton(qs("Tirées au &hasard\u00A0:"), questions), "OptionTirage");
    m_count = named(new QSpinBox(questions), "NombreQuestions");
    m_count->setRange(1, static_cast<int>(std::max<std::int64_t>(1, m_usable)));
    m_count->setValue(static_cast<int>(std::clamp<std::int64_t>(20, 1, std::max<std::int64_t>(1, m_usable))));
    drawnRow->addWidget(m_drawn);
    drawnRow->addWidget(m_count);
    drawnRow->addWidget(new QLabel(qs("questions"), questions));
    drawnRow->addStretch();
    auto* countGroup = new QButtonGroup(this);
    countGroup->addButton(m_all);
    countGroup->addButton(m_drawn);
    m_all->setChecked(true);
    m_count->setEnabled(false);
    connect(m_drawn, &QRadioButton::toggled, m_count, &QSpinBox::setEnabled);
    m_shuffleQuestions =
        named(new QCheckBox(qs("Mélanger les &questions"), questions), "CheckMelangerQuestions");
    m_shuffleAnswers = named(new QCheckBox(qs("Mélanger les &réponses de chaque question"), questions),
                             "CheckMelangerReponses");
    qLayout->addWidget(m_all);
    qLayout->addLayout(drawnRow);
    qLayout->addWidget(m_shuffleQuestions);
    qLayout->addWidget(m_shuffleAnswers);
    layout->addWidget(questions);

    auto* page = new QGroupBox(qs("Mise en page"), this);
    auto* pLayout = new QVBoxLayout(page);
    auto* columnsRow = new QHBoxLayout;
    m_oneColumn = named(new QRadioButton(qs("&Une colonne"), page), "OptionColonnes_0");
    m_twoColumns = named(new QRadioButton(qs("&Deux colonnes"), page), "OptionColonnes_1");
    auto* columnsGroup = new QButtonGroup(this);
    columnsGroup->addButton(m_oneColumn);
    columnsGroup->addButton(m_twoColumns);
    m_oneColumn->setChecked(true);
    columnsRow->addWidget(m_oneColumn);
    columnsRow->addWidget(m_twoColumns);
    columnsRow->addStretch();
    m_pictures = named(new QCheckBox(qs("Imprimer les i&mages des questions"), page), "CheckImages");
    m_pictures->setChecked(true);
    m_themes = named(new QCheckBox(qs("&Indiquer le thème de chaque question"), page), "CheckThemes");
    pLayout->addLayout(columnsRow);
    pLayout->addWidget(m_pictures);
    pLayout->addWidget(m_themes);
    layout->addWidget(page);

    auto* buttons = new QDialogButtonBox(this);
    m_previewButton =
        named(buttons->addButton(qs("&Aperçu..."), QDialogButtonBox::AcceptRole), "CommandApercu");
    m_previewButton->setDefault(true);
    auto* close = named(buttons->addButton(qs("&Fermer"), QDialogButtonBox::RejectRole), "CommandFermer");
    layout->addWidget(buttons);
    connect(m_previewButton, &QPushButton::clicked, this, &PaperTestDialog::onPreviewClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

PaperDrawChoice PaperTestDialog::drawChoice() const {
    PaperDrawChoice choice;
    choice.questionCount = m_drawn->isChecked() ? m_count->value() : 0;
    choice.shuffleQuestions = m_shuffleQuestions->isChecked();
    choice.shuffleAnswers = m_shuffleAnswers->isChecked();
    choice.seed = freshSeed();
    return choice;
}

PaperTestLook PaperTestDialog::look() const {
    PaperTestLook look;
    look.title = m_title->text().trimmed().toStdString();
    look.pupilHeader = m_header->isChecked();
    look.columns = m_twoColumns->isChecked() ? 2 : 1;
    look.pictures = m_pictures->isChecked();
    look.themes = m_themes->isChecked();
    return look;
}

void PaperTestDialog::onPreviewClicked() {
    PaperTest test =
        makePaperTest(m_source.candidates, drawChoice(), look(), m_source.catalogue, m_source.mediaFolder);
    if (test.questions.empty()) {
        QMessageBox::warning(this, qs("Imprimer un questionnaire"),
                             qs("Aucune question de la sélection ne peut être imprimée\u00A0: il faut un énoncé, "
                                "deux réponses au moins et une bonne réponse."));
        return;
    }
    if (m_preview) m_preview->deleteLater();
    m_preview = new PaperTestPreviewDialog(this, std::move(test), m_source.documentsFolder,
                                           defaultSheetFileName(m_source.bankName));
    m_preview->setAttribute(Qt::WA_DeleteOnClose);
    m_preview->open();
}

}  // namespace vornel
