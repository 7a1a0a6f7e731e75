#include "PaperTestPreviewDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "FileDialogs.h"
#include "ToolWidgets.h"

namespace vornel {

namespace {

const char* const kTitle = "Imprimer un questionnaire";

QString documentTitle(const PaperTest& test, PaperDocument document) {
    return document == PaperDocument::Key ? qs("Corrigé – ") + qs(test.look.title) : qs(test.look.title);
}

}  // namespace

PaperTestPreviewDialog::PaperTestPreviewDialog(QWidget* parent, PaperTest test,
                                               std::filesystem::path documentsFolder,
                                               std::string defaultFileName)
    : QDialog(parent),
      m_test(std::move(test)),
      m_pageSize(paperPageSize()),
      m_documentsFolder(std::move(documentsFolder)),
      m_defaultFileName(std::move(defaultFileName)) {
    setObjectName("PaperTestPreviewDialog");
    setWindowTitle(qs("Aperçu du questionnaire"));
    setWindowModality(Qt::WindowModal);
    // As tall as a page allows, within the screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().height() - 80 : 820;
    resize(760, std::clamp(room, 480, 820));

    auto* layout = new QVBoxLayout(this);
    auto* about = new QLabel(this);
    about->setObjectName("LabelTirage");
    about->setText(qs("%1 – %2 questions – tirage n°\u00A0%3")
                       .arg(qs(m_test.look.title))
                       .arg(m_test.questions.size())
                       .arg(m_test.seed));
    layout->addWidget(about);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("OngletsApercu");
    const char* names[2] = {"ApercuSujet", "ApercuCorrige"};
    const char* captions[2] = {"Sujet de l'élève", "Corrigé"};
    for (int i = 0; i < 2; ++i) {
        const auto document = static_cast<PaperDocument>(i);
        m_printers[i] = new QPrinter(QPrinter::HighResolution);
        preparePaperPage(*m_printers[i], m_pageSize);
        m_printers[i]->setDocName(documentTitle(m_test, document));
        m_previews[i] = new QPrintPreviewWidget(m_printers[i], m_tabs);
        m_previews[i]->setObjectName(names[i]);
        m_previews[i]->fitToWidth();
        connect(m_previews[i], &QPrintPreviewWidget::paintRequested, this,
                [this, document](QPrinter* printer) { paintPaperTest(*printer, m_test, document); });
        m_tabs->addTab(m_previews[i], qs(captions[i]));
    }
    layout->addWidget(m_tabs, 1);

    auto* buttons = new QDialogButtonBox(this);
    m_print = buttons->addButton(qs("&Imprimer"), QDialogButtonBox::ActionRole);
    m_print->setObjectName("CommandImprimer");
    m_print->setToolTip(qs("Imprime le document affiché\u00A0: le sujet de l'élève ou le corrigé."));
    m_savePdf = buttons->addButton(qs("&Enregistrer en PDF"), QDialogButtonBox::ActionRole);
    m_savePdf->setObjectName("CommandEnregistrerPdf");
    m_savePdf->setToolTip(qs("Enregistre le sujet et le corrigé, deux fichiers PDF."));
    auto* close = buttons->addButton(qs("&Fermer"), QDialogButtonBox::RejectRole);
    close->setObjectName("CommandFermer");
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // Never a PDF in place of the printer without saying so.
        m_print->setEnabled(false);
        auto* note = new QLabel(
            qs("Aucune imprimante n'est installée\u00A0: enregistrez le questionnaire en PDF."), this);
        note->setObjectName("LabelSansImprimante");
        layout->addWidget(note);
    }
    layout->addWidget(buttons);
    connect(m_print, &QPushButton::clicked, this, &PaperTestPreviewDialog::onPrintClicked);
    connect(m_savePdf, &QPushButton::clicked, this, &PaperTestPreviewDialog::onSavePdfClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    chooseSheetFile = [this] { return askSheetFile(); };
}

PaperTestPreviewDialog::~PaperTestPreviewDialog() {
    for (auto* preview : m_previews) delete preview;  // before their printers
    for (auto* printer : m_printers) delete printer;
}

QPrintPreviewWidget* PaperTestPreviewDialog::previewOf(PaperDocument document) const {
    return m_previews[static_cast<std::size_t>(document)];
}

void PaperTestPreviewDialog::showDocument(PaperDocument document) {
    m_tabs->setCurrentIndex(static_cast<int>(document));
}

PaperDocument PaperTestPreviewDialog::shownDocument() const {
    return m_tabs->currentIndex() == 1 ? PaperDocument::Key : PaperDocument::Sheet;
}

void PaperTestPreviewDialog::onPrintClicked() {
    const PaperDocument document = shownDocument();
    QPrinter printer(QPrinter::HighResolution);
    preparePaperPage(printer, m_pageSize);
    printer.setDocName(documentTitle(m_test, document));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(document == PaperDocument::Key ? qs("Imprimer le corrigé")
                                                         : qs("Imprimer le sujet"));
    if (dialog.exec() != QDialog::Accepted) return;
    if (!paintPaperTest(printer, m_test, document).painted)
        QMessageBox::warning(this, qs(kTitle), qs("L'impression n'a pas pu se faire."));
}

QString PaperTestPreviewDialog::askSheetFile() {
    std::error_code ec;
    std::filesystem::create_directories(m_documentsFolder, ec);
    QFileDialog dialog(this, qs("Enregistrer le sujet en PDF (le corrigé est enregistré à côté)"),
                       qs(m_documentsFolder.string()));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({qs("Documents PDF (*.pdf)")});
    dialog.setDefaultSuffix(qs("pdf"));
    setUpFileDialog(dialog);
    dialog.selectFile(qs(m_defaultFileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

void PaperTestPreviewDialog::onSavePdfClicked() {
    QString sheet = chooseSheetFile();
    if (sheet.isEmpty()) return;
    if (QFileInfo(sheet).suffix().isEmpty()) sheet += qs(".pdf");
    const QString key = qs(keyFileFor(sheet.toStdString()).string());
    if (QFileInfo::exists(key) &&
        QMessageBox::question(this, qs(kTitle),
                              qs("Le fichier «\u00A0%1\u00A0» existe déjà. Voulez-vous le remplacer par le "
                                 "corrigé\u00A0?")
                                  .arg(QFileInfo(key).fileName())) != QMessageBox::Yes)
        return;
    const PaperPdfOutcome out = writePaperTestPdfs(m_test, sheet, key, m_pageSize);
    if (!out.written) {
        QMessageBox::warning(this, qs(kTitle),
                             qs("Le fichier «\u00A0%1\u00A0» n'a pas pu être écrit.").arg(out.failedFile));
        return;
    }
    QMessageBox::information(this, qs(kTitle),
                             qs("Le sujet et le corrigé sont enregistrés\u00A0:\n%1\n%2")
                                 .arg(QDir::toNativeSeparators(sheet), QDir::toNativeSeparators(key)));
}

}  // namespace vornel
