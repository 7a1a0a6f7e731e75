#include "QtPrinter.h"

#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "FileDialogs.h"

namespace vornel {

const char* const QtPrinter::kNoPrinterTitle = "Impression";
const char* const QtPrinter::kNoPrinterText =
    "Aucune imprimante n'est installée sur cet ordinateur.\n\n"
    "Voulez-vous enregistrer l'impression dans un fichier PDF\u00A0?";

QtPrinter::QtPrinter(QWidget* parent) : m_parent(parent), m_noPrinter(&QtPrinter::askForPdfFile) {
    m_font.setFamilies({"Arial", "Liberation Sans", "DejaVu Sans"});
    m_font.setPointSize(kDefaultFontSize);
}

std::unique_ptr<QtPrinter> QtPrinter::toPdf(const QString& pdfFile) {
    auto printer = std::make_unique<QtPrinter>();
    printer->m_pdfFile = pdfFile;
    return printer;
}

QtPrinter::~QtPrinter() { endDocument(); }

QString QtPrinter::askForPdfFile(QWidget* parent) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kNoPrinterTitle),
                    QString::fromUtf8(kNoPrinterText), QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName("MessageBox");
    box.setDefaultButton(QMessageBox::Yes);
    if (box.exec() != QMessageBox::Yes) return {};
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    QFileDialog dialog(parent, QString::fromUtf8("Enregistrer l'impression"), folder,
                       QString::fromUtf8("Documents PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    setUpFileDialog(dialog);
    dialog.selectFile(QString::fromUtf8("Impression Vornel.pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    QString file = dialog.selectedFiles().front();
    if (!file.isEmpty() && !file.endsWith(".pdf", Qt::CaseInsensitive)) file += ".pdf";
    return file;
}

bool QtPrinter::beginDocument() {
    endDocument();
    m_pages = 0;
    m_font.setPointSize(kDefaultFontSize);
    QString pdf = m_pdfFile;
    QPrinterInfo info;
    if (pdf.isEmpty()) {
        info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            // A printer without a queue silently prints nowhere: ask instead.
            pdf = m_noPrinter ? m_noPrinter(m_parent) : QString();
            if (pdf.isEmpty()) return false;
        }
    }
    m_chosenFile = pdf;
    if (pdf.isEmpty()) {
        m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(pdf);
        m_printer->setPageSize(QPageSize(QPageSize::A4));
    }
    m_printer->setDocName("Vornel");
    m_printer->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    if (!openPainter()) {
        const QString where = pdf.isEmpty()
                                  ? QString::fromUtf8("sur l'imprimante « %1 »").arg(info.printerName())
                                  : QString::fromUtf8("dans le fichier « %1 »").arg(pdf);
        QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kNoPrinterTitle),
                        QString::fromUtf8("L'impression n'a pas pu commencer %1.").arg(where),
                        QMessageBox::Ok, m_parent);
        box.setObjectName("MessageBox");
        if (m_pdfFile.isEmpty()) box.exec();  // a fixed PDF output (tests) reports by the return value only
        m_printer.reset();
        return false;
    }
    return true;
}

bool QtPrinter::openPainter() {
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        m_painter.reset();
        return false;
    }
    m_painter->setFont(m_font);
    m_painter->setPen(Qt::black);
    m_y = 0;
    m_pages = 1;
    return true;
}

void QtPrinter::setFontSize(int points) {
    if (points <= 0) return;
    m_font.setPointSize(points);
    if (m_painter) m_painter->setFont(m_font);
}

void QtPrinter::printLine(const std::string& line) {
    if (!m_painter) return;
    const QFontMetricsF metrics(m_font, m_printer.get());
    const qreal pageWidth = m_printer->pageRect(QPrinter::DevicePixel).width();
    const qreal pageHeight = m_printer->pageRect(QPrinter::DevicePixel).height();
    const qreal step = metrics.lineSpacing();
    const QStringList parts =
        foldPrintLine(QString::fromStdString(line), pageWidth,
                      [&metrics](const QString& s) { return metrics.horizontalAdvance(s); });
    for (const QString& part : parts) {
        if (m_y > 0 && m_y + step > pageHeight) {
            m_printer->newPage();
            ++m_pages;
            m_y = 0;
        }
        if (!part.isEmpty()) m_painter->drawText(QPointF(0, m_y + metrics.ascent()), part);
        m_y += step;
    }
}

void QtPrinter::endDocument() {
    if (!m_painter) return;
    m_painter->end();  // sends the document to the printer, or closes the PDF file
    m_painter.reset();
    m_printer.reset();
}

QStringList foldPrintLine(const QString& line, qreal maxWidth,
                          const std::function<qreal(const QString&)>& width) {
    QString rest = line;
    while (rest.endsWith(' ')) rest.chop(1);
    QStringList out;
    while (width(rest) > maxWidth && rest.size() > 1) {
        // The longest head that fits, ending before a space when one is there.
        int fit = 1;
        while (fit < rest.size() && width(rest.left(fit + 1)) <= maxWidth) ++fit;
        int cut = rest.lastIndexOf(' ', fit);
        if (cut <= 0 || rest.left(cut).trimmed().isEmpty()) cut = fit;
        QString head = rest.left(cut);
        while (head.endsWith(' ')) head.chop(1);
        out << head;
        rest = rest.mid(cut);
        while (rest.startsWith(' ')) rest.remove(0, 1);
    }
    out << rest;
    return out;
}

}  // namespace vornel
