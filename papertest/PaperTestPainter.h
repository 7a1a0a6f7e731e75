#pragma once
// Paints the two documents of a paper test, the pupil's sheet and the
// answer key, onto any paged device: a PDF file, a printer, the print
// preview. Questions flow down one or two columns and are never cut across
// two pages (placeBlocks); the key ends with the marking grid.

#include <QLocale>
#include <QPageSize>
#include <QString>
#include <string>
#include <vector>

#include "PaperTestDraw.h"
#include "PaperTestLayout.h"

class QPagedPaintDevice;

namespace vornel {

enum class PaperDocument { Sheet, Key };

// A4, or Letter where the locale measures in inches (United States).
QPageSize paperPageSize(const QLocale& locale = QLocale::system());

// Sets the page size and the margins the painter expects; call before
// painting (the preview's printer, a PDF writer).
void preparePaperPage(QPagedPaintDevice& device, const QPageSize& pageSize);

// What was painted, in the device's units.
struct PaintedPaperTest {
    bool painted = false;
    int pages = 0;
    // One place and height per question, in printed order.
    std::vector<PaperPlace> questionPlaces;
    std::vector<double> questionHeights;
    double columnWidth = 0;
    double columnBottom = 0;                   // below it, the footer
    std::vector<std::string> missingPictures;  // picture files that could not be read
};

PaintedPaperTest paintPaperTest(QPagedPaintDevice& device, const PaperTest& test, PaperDocument document);

// Both documents as PDF files. `failedFile` names the file that could not
// be written.
struct PaperPdfOutcome {
    bool written = false;
    QString failedFile;
    std::vector<std::string> missingPictures;
};
PaperPdfOutcome writePaperTestPdfs(const PaperTest& test, const QString& sheetFile, const QString& keyFile,
                                   const QPageSize& pageSize);

}  // namespace vornel
