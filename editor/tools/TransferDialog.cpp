#include "TransferDialog.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

#include "DestinationChooserDialog.h"
#include "EditorToolActions.h"
#include "EditorWindow.h"
#include "FileDialogs.h"
#include "ImportReportDialog.h"
#include "PaperTestDialog.h"
#include "SheetInterchange.h"
#include "ToolWidgets.h"

namespace vornel {

namespace {
// Where the teacher keeps files to import and gets exported ones: their
// documents folder, or their home when it has none.
QString teacherFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists()) return documents;
    return QDir::homePath();
}
}  // namespace

namespace {
const QColor kLightYellow(255, 255, 192);
const QColor kLightGrey(224, 224, 224);

QLabel* label(QWidget* parent, const char* name, const char* text, const QRect& geometry) {
    auto* l = new QLabel(qs(text), parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}
}  // namespace

TransferDialog::TransferDialog(EditorWindow& editor) : QDialog(&editor), m_editor(editor) {
    setWindowModality(Qt::WindowModal);
    setObjectName("Form_export");
    setWindowTitle(qs("Transfert de fiches ou impression ou génération d'un Q.C.M."));
    setFixedSize(640, 500);

    auto* label1 = label(this, "Label1",
                         "Le transfert sera effectué à partir du fichier actif vers un fichier existant.",
                         QRect(16, 12, 608, 24));
    QFont bold = label1->font();
    bold.setBold(true);
    label1->setFont(bold);

    label(this, "Label13", "Fichier actif", QRect(16, 44, 200, 20));
    m_textefichieractif = label(this, "textefichieractif", "", QRect(16, 66, 210, 28));
    m_textefichieractif->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    showActiveBank();
    m_textefichieractif->setIndent(6);
    setBackground(m_textefichieractif, Qt::white);

    label(this, "Label2", "vers", QRect(240, 70, 40, 20))->setAlignment(Qt::AlignCenter);

    label(this, "Label3", "Fichier destination", QRect(294, 44, 200, 20));
    m_textedest = label(this, "textedest", "", QRect(294, 66, 210, 28));
    m_textedest->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_textedest->setIndent(6);
    m_command3 = new QPushButton(qs("Choix"), this);
    m_command3->setObjectName("Command3");
    m_command3->setGeometry(516, 64, 100, 32);

    auto* label5 = label(this, "Label5", "Mode de transfert", QRect(16, 110, 300, 22));
    label5->setFont(bold);
    const char* modes[5] = {
        "Vers Fichier VORNEL\u00A0:",
        "Vers IMPRIMANTE (impression allégée avec uniquement l'intitulé de la question)",
        "Vers IMPRIMANTE (impression complète avec détails des réponses)",
        "Vers FICHIER TEXTE pour Q.C.M. (nom du fichier actif .txt)",
        "Vers un autre logiciel de Q.C.M. (GIFT, Moodle XML, Aiken, CSV)",
    };
    m_transferGroup = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        m_optionTransfert[i] = new QRadioButton(qs(modes[i]), this);
        m_optionTransfert[i]->setObjectName(QStringLiteral("OptionTransfert_%1").arg(i));
        m_optionTransfert[i]->setGeometry(28, 134 + i * 26, 600, 24);
        m_transferGroup->addButton(m_optionTransfert[i], i);
    }
    // The text file for a printed Q.C.M. is not offered.
    m_optionTransfert[3]->setEnabled(false);

    auto* label4 = label(this, "Label4", "Choix des questions transférées", QRect(16, 276, 300, 22));
    label4->setFont(bold);
    const char* choices[3] = {"de toutes les questions", "des questions marquées",
                              "des questions entre 2 marques"};
    m_choiceGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_choixopt[i] = new QRadioButton(qs(choices[i]), this);
        m_choixopt[i]->setObjectName(QStringLiteral("choixopt_%1").arg(i));
        m_choixopt[i]->setGeometry(28, 300 + i * 26, 400, 24);
        m_choiceGroup->addButton(m_choixopt[i], i);
    }
    m_optionTransfert[0]->setChecked(true);
    m_choixopt[0]->setChecked(true);
    chooseDestinationKind(0);

    m_boutOK = new QPushButton(qs("&OK"), this);
    m_boutOK->setObjectName("bout_OK");
    m_boutOK->setGeometry(120, 448, 120, 34);
    m_boutOK->setDefault(true);
    m_command2 = new QPushButton(qs("&Annuler"), this);
    m_command2->setObjectName("Command2");
    m_command2->setGeometry(260, 448, 120, 34);
    m_commandImporter = new QPushButton(qs("Importer des questions…"), this);
    m_commandImporter->setObjectName("CommandImporter");
    m_commandImporter->setGeometry(400, 448, 220, 34);
    // Where the imported questions without a category go, and those of new
    // categories once the nine themes of the bank are taken.
    const QString themeTip =
        qs("Thème où vont les questions importées sans catégorie, et celles des "
           "nouvelles catégories quand les neuf thèmes de la banque sont pris.");
    auto* themeLabel =
        label(this, "LabelThemeImport", "Thème par défaut de l'import\u00A0:", QRect(400, 380, 224, 20));
    themeLabel->setToolTip(themeTip);
    m_themeImport = new QComboBox(this);
    m_themeImport->setObjectName("ComboThemeImport");
    m_themeImport->setGeometry(400, 402, 220, 30);
    m_themeImport->setToolTip(themeTip);
    themeLabel->setBuddy(m_themeImport);
    showImportThemes();
    m_commandQuestionnaire = new QPushButton(qs("Imprimer un questionnaire…"), this);
    m_commandQuestionnaire->setObjectName("CommandQuestionnaire");
    m_commandQuestionnaire->setGeometry(400, 326, 220, 34);
    chooseExportFile = [this] { return askExportFile(); };
    chooseImportFile = [this] { return askImportFile(); };

    connect(m_transferGroup, &QButtonGroup::idClicked, this, &TransferDialog::chooseDestinationKind);
    connect(m_command3, &QPushButton::clicked, this, &TransferDialog::openDestinationChooser);
    connect(m_boutOK, &QPushButton::clicked, this, &TransferDialog::transferSheets);
    connect(m_command2, &QPushButton::clicked, this, &TransferDialog::cancel);
    connect(m_commandImporter, &QPushButton::clicked, this, &TransferDialog::importQuestions);
    connect(m_commandQuestionnaire, &QPushButton::clicked, this, &TransferDialog::printPaperTest);
}

void TransferDialog::chooseDestinationKind(int index) {
    const bool toBank = index == 0;
    m_textedest->setEnabled(toBank);
    m_command3->setEnabled(toBank);
    setBackground(m_textedest, toBank ? kLightYellow : kLightGrey);
}

void TransferDialog::showActiveBank() {
    m_textefichieractif->setText(qs(m_editor.editor().state().NomFichier));
    showImportThemes();
}

void TransferDialog::showImportThemes() {
    if (!m_themeImport) return;  // not made yet
    const int chosen = std::max(0, m_themeImport->currentIndex());
    m_themeImport->clear();
    for (const auto& choice : importThemeChoices(m_editor.editor().catalogue()))
        m_themeImport->addItem(qs(choice));
    m_themeImport->setCurrentIndex(chosen);
}

void TransferDialog::setDestination(const QString& name) { m_textedest->setText(name); }
QString TransferDialog::destination() const { return m_textedest->text(); }

void TransferDialog::openDestinationChooser() {
    if (!m_chooser) m_chooser = new DestinationChooserDialog(m_editor, *this);
    showOver(this, m_chooser);
}

void TransferDialog::transferSheets() {
    const int mode = m_transferGroup->checkedId();
    const auto selection = static_cast<SheetSelection>(std::max(0, m_choiceGroup->checkedId()));
    if (mode <= 0) {
        transferFromEditor(m_editor.editor(), destination().toStdString(), selection);
        return;
    }
    if (mode == 4) {
        const auto choice = chooseExportFile();
        if (!choice || choice->file.isEmpty()) return;
        exportFromEditor(m_editor.editor(), choice->format, selection, choice->file.toStdString());
        m_editor.showSheet();
        return;
    }
    const PrintVariant variant = mode == 1 ? PrintVariant::Short : PrintVariant::Long;
    const PrintOutcome out =
        printFromTransferWindow(m_editor.editor(), m_editor.services().printer, variant, selection);
    m_editor.showSheet();  // the number of sheets the printout found
    // Nothing printed (no printer): the window stays for another choice.
    if (!out.printed) return;
    m_editor.setEnabled(true);
    m_editor.activateWindow();
    m_editor.setFocus();
    emit printed();
}

void TransferDialog::cancel() {
    hide();
    m_editor.setEnabled(true);
    m_editor.show();
    m_editor.activateWindow();
    m_editor.setFocus();
}

void TransferDialog::printPaperTest() {
    const auto selection = static_cast<SheetSelection>(std::max(0, m_choiceGroup->checkedId()));
    auto* dialog = new PaperTestDialog(this, paperTestFromEditor(m_editor.editor(), selection));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void TransferDialog::importQuestions() {
    const QString file = chooseImportFile();
    if (file.isEmpty()) return;
    const SheetImportOutcome out =
        importIntoEditor(m_editor.editor(), file.toStdString(), std::max(0, m_themeImport->currentIndex()));
    m_editor.showSheet();
    showImportThemes();  // the new categories' names
    auto* report = new ImportReportDialog(this, out.title, out.report);
    report->setAttribute(Qt::WA_DeleteOnClose);
    report->open();
}

namespace {
struct FormatFilter {
    interchange::FileFormat format;
    const char* filter;
};
const FormatFilter kFilters[] = {
    {interchange::FileFormat::Gift, "GIFT (*.gift *.txt)"},
    {interchange::FileFormat::Moodle, "Moodle XML (*.xml)"},
    {interchange::FileFormat::Aiken, "Aiken (*.txt)"},
    {interchange::FileFormat::Csv, "CSV (*.csv)"},
};
}  // namespace

std::optional<TransferDialog::ExportChoice> TransferDialog::askExportFile() {
    QStringList filters;
    for (const auto& f : kFilters) filters << qs(f.filter);
    QFileDialog dialog(this, qs(kExportTitle), teacherFolder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    setUpFileDialog(dialog);
    dialog.selectFile(QFileInfo(qs(m_editor.editor().state().NomFichier)).completeBaseName() + ".gift");
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        for (const auto& f : kFilters)
            if (filter == qs(f.filter)) {
                QFileInfo current(dialog.selectedFiles().value(0));
                dialog.selectFile(current.completeBaseName() + interchange::formatExtension(f.format));
            }
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    ExportChoice choice;
    choice.file = dialog.selectedFiles().front();
    for (const auto& f : kFilters)
        if (dialog.selectedNameFilter() == qs(f.filter)) choice.format = f.format;
    return choice;
}

QString TransferDialog::askImportFile() {
    QFileDialog dialog(this, qs(kImportTitle), teacherFolder());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({qs("Questions (*.gift *.xml *.txt *.csv)"), qs("Tous les fichiers (*)")});
    setUpFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

void TransferDialog::closeEvent(QCloseEvent* event) {
    // Closed by its frame: put away like "&Annuler".
    event->ignore();
    if (m_chooser) m_chooser->close();
    cancel();
}

}  // namespace vornel
