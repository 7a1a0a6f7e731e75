#pragma once
// Printing on the default printer with Qt, or into a PDF file.
//
// Lines flow down the page in the current font size and onto as many pages
// as needed; a line wider than the page is folded at spaces. When the
// computer has no printer, the user is told so in French and may save the
// printout as a PDF file instead; a printer made with a PDF file name always
// prints into that file (the tests use it).

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "Platform.h"

class QPainter;
class QPrinter;
class QWidget;

namespace vornel {

class QtPrinter : public Printer {
public:
    // Asked when there is no printer: returns the PDF file to print into,
    // or an empty string to give up (beginDocument then returns false).
    using NoPrinterHandler = std::function<QString(QWidget* parent)>;

    explicit QtPrinter(QWidget* parent = nullptr);
    // Prints into `pdfFile` instead of a printer.
    static std::unique_ptr<QtPrinter> toPdf(const QString& pdfFile);
    ~QtPrinter() override;

    void setParent(QWidget* parent) { m_parent = parent; }
    void setNoPrinterHandler(NoPrinterHandler handler) { m_noPrinter = std::move(handler); }
    // The default handler: the message box, then a file dialog.
    static QString askForPdfFile(QWidget* parent);

    bool beginDocument() override;
    void setFontSize(int points) override;
    void printLine(const std::string& line) override;
    void endDocument() override;

    bool documentOpen() const { return m_painter != nullptr; }
    // Pages of the current or last document.
    int pageCount() const { return m_pages; }
    // The PDF file printed into, empty for a printer.
    const QString& pdfFile() const { return m_pdfFile; }

    static constexpr int kDefaultFontSize = 10;
    static const char* const kNoPrinterTitle;
    static const char* const kNoPrinterText;

private:
    bool openPainter();
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QWidget* m_parent = nullptr;
    NoPrinterHandler m_noPrinter;
    QString m_pdfFile;     // fixed PDF output
    QString m_chosenFile;  // PDF output chosen for want of a printer
    QFont m_font;
    qreal m_y = 0;
    int m_pages = 0;
};

// Folds a printed line to lines no wider than `maxWidth` as measured by
// `width`: at spaces where possible, inside a word only when the word alone
// is too wide. Trailing spaces take no room. An empty line stays one line.
QStringList foldPrintLine(const QString& line, qreal maxWidth,
                          const std::function<qreal(const QString&)>& width);

}  // namespace vornel
