/*
 * Lays out and paints a paper test, the pupil's sheet or the answer key, onto a paged Qt device.
 * Each question, the grid heading and each piece of the marking grid becomes its own QTextDocument
 * laid out at column width on that device. Their heights go to placeBlocks, and the places it
 * returns drive one pass that draws the title, the rule under it, every block, the column rules
 * and the footers, starting a new page whenever a block's page is ahead. writePaperTestPdfs runs
 * this pass once per document, each into its own PDF writer.
 */
#include "PaperTestPainter.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <memory>

#include "BankFiles.h"

namespace vornel {

namespace {

// Sizes that a photocopy keeps legible.
constexpr double kBodyPoints = 11;
constexpr double kTitlePoints = 17;
constexpr double kSubtitlePoints = 14;
constexpr double kHeadingPoints = 13;
constexpr double kFooterPoints = 10;
constexpr double kBoxPoints = 14;  // the box to tick, a little larger than the text
const char* const kFontFamily = "DejaVu Sans";

// Page margins (mm); the footer sits inside the bottom one's printable area.
const QMarginsF kMarginsMm(18, 15, 18, 10);
constexpr double kFooterMm = 9;
constexpr double kColumnGapMm = 8;
constexpr double kBlockSpacingMm = 5;
constexpr double kNumberIndentMm = 9;   // "12." before the question
constexpr double kAnswerIndentMm = 12;  // "☐ A." before an answer
// The largest printed picture; a smaller one keeps its own size.
constexpr double kPictureWidthMm = 60;
constexpr double kPictureHeightMm = 40;
constexpr double kPictureDpi = 300;  // pictures are stored at no more than this

const QString kEmptyBox = QStringLiteral("\u2610");
const QString kTickedBox = QStringLiteral("\u2611");

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Device units. Text documents take tab stops and picture sizes in pixels
// of 1/96 inch whatever the device; everything else in device pixels.
struct Units {
    double dpi = 72;
    // Example at 600 dpi: mm(25.4) is 600 device pixels, pt(72) is 600, and css(600) is 96, the
    // same inch in 1/96-inch units.
    double mm(double v) const { return v * dpi / 25.4; }
    double pt(double v) const { return v * dpi / 72; }
    double css(double devicePixels) const { return devicePixels * 96 / dpi; }
};

QTextCharFormat textFormat(double points, bool bold = false, bool italic = false) {
    QTextCharFormat f;
    f.setFontPointSize(points);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    f.setFontStyleStrategy(QFont::PreferNoShaping);  // no "fi" ligature: the PDF's text stays searchable
    return f;
}

QFont bodyFont(double points = kBodyPoints) {
    QFont f(QString::fromLatin1(kFontFamily));
    f.setPointSizeF(points);
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

std::unique_ptr<QTextDocument> newDocument(QPagedPaintDevice& device, double width) {
    auto doc = std::make_unique<QTextDocument>();
    // With the device as its paint device the document measures fonts in the device's pixels, so
    // size().height() is in the same units as the page and can feed placeBlocks.
    doc->documentLayout()->setPaintDevice(&device);
    // With no document margin, size() is just the content, and drawing at a translated origin puts
    // the text at the block's top-left corner.
    doc->setDocumentMargin(0);
    doc->setDefaultFont(bodyFont());
    doc->setTextWidth(width);
    return doc;
}

// Adds paragraphs to a document; the first one takes the empty block that
// every document starts with.
class Paragraphs {
public:
    explicit Paragraphs(QTextDocument& doc) : m_cursor(&doc) {}
    QTextCursor& add(const QTextBlockFormat& format) {
        // A fresh document already holds one empty block; reformatting it instead of inserting
        // keeps a blank first line out of every document.
        if (m_first)
            m_cursor.setBlockFormat(format);
        else
            m_cursor.insertBlock(format);
        m_first = false;
        return m_cursor;
    }

private:
    QTextCursor m_cursor;
    bool m_first = true;
};

QTextBlockFormat paragraph(double lineHeightPercent = 110) {
    QTextBlockFormat f;
    // Line height as a percentage of the normal line: 110 by default, 160 for the lines pupils
    // write their name on.
    f.setLineHeight(lineHeightPercent, QTextBlockFormat::ProportionalHeight);
    return f;
}

// The question's picture, scaled to its printed size; nothing when the
// question has none, pictures are off, or the file cannot be read.
struct PrintedPicture {
    QImage image;
    double width = 0, height = 0;  // in 1/96 inch
};
std::optional<PrintedPicture> printedPicture(const PaperTest& test, const PaperQuestion& q, const Units& u,
                                             double availableWidth, std::vector<std::string>& missing) {
    // Pictures switched off, or no media file: no picture, and nothing is reported missing.
    if (!test.look.pictures || q.fileMedia.empty()) return std::nullopt;
    const std::filesystem::path path = mediaFilePath(test.mediaFolder, q.fileMedia);
    QImage image;
    // An empty path skips loading, so the image stays null and the file name is reported missing
    // like an unreadable file.
    if (!path.empty()) image.load(qs(findFileNoCase(path).string()));
    if (image.isNull()) {
        missing.push_back(q.fileMedia);
        return std::nullopt;
    }
    // The box is 60 by 40 mm, narrowed to the room right of the number indent when the column is
    // narrower; both sides are turned into 1/96-inch units before going to shownPictureSize.
    const double boxWidth = std::min(u.css(u.mm(kPictureWidthMm)), u.css(availableWidth));
    const double boxHeight = u.css(u.mm(kPictureHeightMm));
    const ShownSize shown = shownPictureSize(q.pictureSize, image.width(), image.height(),
                                             static_cast<int>(boxWidth), static_cast<int>(boxHeight));
    // A zero-size result prints no picture but is not counted as missing.
    if (shown.width <= 0 || shown.height <= 0) return std::nullopt;
    PrintedPicture p;
    p.width = shown.width;
    p.height = shown.height;
    // The stored width is the printed width at 300 dpi: a picture printed 226 units wide keeps at
    // most 226 × 300 / 96 = 706 pixels. Wider images are scaled down; narrower ones are kept as
    // they are and never enlarged.
    const int stored = static_cast<int>(shown.width * kPictureDpi / 96);
    p.image = image.width() > stored ? image.scaledToWidth(stored, Qt::SmoothTransformation) : image;
    return p;
}

std::unique_ptr<QTextDocument> questionDocument(QPagedPaintDevice& device, const Units& u, double width,
                                                const PaperTest& test, const PaperQuestion& q, int number,
                                                PaperDocument document, std::vector<std::string>& missing) {
    auto doc = newDocument(device, width);
    Paragraphs para(*doc);
    const double numberIndent = u.mm(kNumberIndentMm);
    const bool key = document == PaperDocument::Key;

    // The index is clamped to 0..8 before the lookup, so the read of themeNames stays within its
    // first nine entries whatever q.theme holds; the next line tests the unclamped value to decide
    // whether the theme is printed.
    const std::string& theme = test.themeNames[static_cast<std::size_t>(std::clamp(q.theme, 0, 8))];
    if (test.look.themes && !theme.empty() && q.theme >= 0 && q.theme < ThemeCatalogue::kThemes) {
        QTextBlockFormat f = paragraph();
        f.setLeftMargin(numberIndent);
        f.setBottomMargin(u.css(u.pt(1)));
        QTextCharFormat c = textFormat(kBodyPoints, false, true);
        c.setForeground(QColor(64, 64, 64));
        para.add(f).insertText(qs(theme), c);
    }

    QTextBlockFormat qf = paragraph();
    qf.setLeftMargin(numberIndent);
    // Hanging indent: the negative text indent pulls "12." back to the left edge and the tab at
    // the indent lines the question up with the margin, so wrapped lines align under the question
    // text, not under the number.
    qf.setTextIndent(-numberIndent);
    qf.setTabPositions({QTextOption::Tab(u.css(numberIndent), QTextOption::LeftTab)});
    QTextCursor& c = para.add(qf);
    c.insertText(QString::number(number) + QStringLiteral(".\t"), textFormat(kBodyPoints, true));
    c.insertText(qs(q.question), textFormat(kBodyPoints, true));

    if (auto picture = printedPicture(test, q, u, width - numberIndent, missing)) {
        QTextBlockFormat pf;
        pf.setLeftMargin(numberIndent);
        pf.setTopMargin(u.css(u.pt(4)));
        // Every question has its own document, so one fixed resource name cannot collide between
        // questions.
        const QUrl name(QStringLiteral("picture"));
        doc->addResource(QTextDocument::ImageResource, name, picture->image);
        QTextImageFormat image;
        image.setName(name.toString());
        image.setWidth(picture->width);
        image.setHeight(picture->height);
        para.add(pf).insertImage(image);
    }

    const double answerIndent = u.mm(kAnswerIndentMm);
    for (std::size_t i = 0; i < q.answers.size(); ++i) {
        // Only the key ticks and bolds the right answers; on the sheet every box stays empty.
        const bool marked = key && q.answers[i].right;
        QTextBlockFormat af = paragraph();
        af.setLeftMargin(numberIndent + answerIndent);
        af.setTextIndent(-answerIndent);
        // The first answer stands 5 pt below the question, each later one 2 pt below the answer
        // before it.
        af.setTopMargin(u.css(u.pt(i == 0 ? 5 : 2)));
        af.setTabPositions({QTextOption::Tab(u.css(answerIndent), QTextOption::LeftTab)});
        QTextCursor& a = para.add(af);
        a.insertText(marked ? kTickedBox : kEmptyBox, textFormat(kBoxPoints, marked));
        a.insertText(QStringLiteral(" ") + qs(answerLetter(static_cast<int>(i))) + QStringLiteral(".\t"),
                     textFormat(kBodyPoints, marked));
        a.insertText(qs(q.answers[i].text), textFormat(kBodyPoints, marked));
    }

    if (key && !q.comment.empty()) {
        QTextBlockFormat cf = paragraph();
        cf.setLeftMargin(numberIndent);
        cf.setTopMargin(u.css(u.pt(5)));
        para.add(cf).insertText(qs(q.comment), textFormat(kBodyPoints, false, true));
    }
    return doc;
}

// "Nom : ………  Prénom : ………" filled with dots to the width of the line.
QString pupilFields(QPagedPaintDevice& device, double width, const std::vector<const char*>& labels) {
    const QFontMetricsF metrics(bodyFont(), &device);
    // Each label gets an equal share of the line. Example: a 1000-unit line with two labels gives
    // 500 each; if "Nom : " measures 60, the two-space separator 10 and a dot 5, the field gets
    // (500 − 60 − 10) / 5 = 86 dots.
    const double share = width / static_cast<double>(labels.size());
    const QString dot = QStringLiteral(".");
    QString line;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // The non-breaking space keeps the colon on the same line as its label.
        QString field = QString::fromUtf8(labels[i]) + QStringLiteral("\u00A0: ");
        const double room =
            share - metrics.horizontalAdvance(field) - metrics.horizontalAdvance(QStringLiteral("  "));
        // At least three dots, even when the label alone fills its share.
        const int dots = std::max(3, static_cast<int>(room / metrics.horizontalAdvance(dot)));
        field += dot.repeated(dots);
        if (i > 0) line += QStringLiteral("  ");
        line += field;
    }
    return line;
}

std::unique_ptr<QTextDocument> titleDocument(QPagedPaintDevice& device, const Units& u, double width,
                                             const PaperTest& test, PaperDocument document) {
    auto doc = newDocument(device, width);
    Paragraphs para(*doc);
    QTextBlockFormat centred = paragraph();
    centred.setAlignment(Qt::AlignHCenter);
    para.add(centred).insertText(qs(test.look.title), textFormat(kTitlePoints, true));

    const QString count = test.questions.size() == 1
                              ? QStringLiteral("1 question")
                              : QStringLiteral("%1 questions").arg(test.questions.size());
    // The key's title block carries "Corrigé" and the draw's seed, then returns before the pupil
    // fields and the instruction, which only the sheet prints.
    if (document == PaperDocument::Key) {
        QTextBlockFormat f = centred;
        f.setTopMargin(u.css(u.pt(4)));
        para.add(f).insertText(QStringLiteral("Corrigé"), textFormat(kSubtitlePoints, true));
        para.add(centred).insertText(count + QStringLiteral(" – tirage n°\u00A0%1").arg(test.seed),
                                     textFormat(kBodyPoints));
        return doc;
    }
    if (test.look.pupilHeader) {
        QTextBlockFormat f = paragraph(160);
        f.setTopMargin(u.css(u.pt(10)));
        para.add(f).insertText(pupilFields(device, width, {"Nom", "Prénom"}), textFormat(kBodyPoints));
        para.add(paragraph(160))
            .insertText(pupilFields(device, width, {"Classe", "Date"}), textFormat(kBodyPoints));
    }
    QTextBlockFormat f = paragraph();
    f.setTopMargin(u.css(u.pt(8)));
    para.add(f).insertText(
        count + QStringLiteral(". Pour chaque question, cochez la case de la seule bonne réponse."),
        textFormat(kBodyPoints, false, true));
    return doc;
}

// The marking grid in pieces of a few rows, so that a long grid can flow on
// to the next column or page.
constexpr int kGridRowsPerPiece = 5;

std::unique_ptr<QTextDocument> gridHeading(QPagedPaintDevice& device, const Units& u, double width) {
    auto doc = newDocument(device, width);
    QTextBlockFormat f = paragraph();
    f.setTopMargin(u.css(u.pt(6)));
    Paragraphs(*doc).add(f).insertText(QStringLiteral("Grille de correction"),
                                       textFormat(kHeadingPoints, true));
    return doc;
}

std::unique_ptr<QTextDocument> gridPiece(QPagedPaintDevice& device, const Units& u, double width,
                                         const std::vector<std::string>& cells, std::size_t first,
                                         std::size_t count, int perRow) {
    auto doc = newDocument(device, width);
    QTextCursor cursor(doc.get());
    // Rows round up: 13 cells at 4 per row make (13 + 3) / 4 = 4 rows, the last holding one cell.
    const int rows =
        static_cast<int>((count + static_cast<std::size_t>(perRow) - 1) / static_cast<std::size_t>(perRow));
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(Qt::black);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(u.css(u.pt(3)));
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> widths;
    // Equal percentage widths over the full width make the columns of every piece line up with one
    // another, whatever text the cells hold.
    for (int i = 0; i < perRow; ++i) widths << QTextLength(QTextLength::PercentageLength, 100.0 / perRow);
    format.setColumnWidthConstraints(widths);
    QTextTable* table = cursor.insertTable(rows, perRow, format);
    for (std::size_t i = 0; i < count; ++i) {
        // Cells fill row by row, left to right, starting at index first of the whole grid.
        const int row = static_cast<int>(i) / perRow, column = static_cast<int>(i) % perRow;
        QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
        cell.insertText(qs(cells[first + i]), textFormat(kBodyPoints));
    }
    return doc;
}

}  // namespace

QPageSize paperPageSize(const QLocale& locale) {
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

void preparePaperPage(QPagedPaintDevice& device, const QPageSize& pageSize) {
    device.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, kMarginsMm, QPageLayout::Millimeter));
}

PaintedPaperTest paintPaperTest(QPagedPaintDevice& device, const PaperTest& test, PaperDocument document) {
    PaintedPaperTest out;
    QPainter painter;
    // If the painter cannot begin on the device, the result comes back with painted false and
    // nothing drawn.
    if (!painter.begin(&device)) return out;
    // The vertical logical DPI serves both directions.
    const Units u{static_cast<double>(device.logicalDpiY())};
    const double pageWidth = device.width();
    // Blocks stop 9 mm above the bottom of the device's area, the band kept for the footer.
    const double bottom = device.height() - u.mm(kFooterMm);
    const int columns = std::clamp(test.look.columns, 1, 2);
    const double gap = u.mm(kColumnGapMm);
    // Example: a 4110-pixel-wide area with an 8 mm gap (189 pixels at 600 dpi) and two columns
    // gives (4110 − 189) / 2 ≈ 1960 pixels per column.
    const double columnWidth = (pageWidth - gap * (columns - 1)) / columns;

    auto title = titleDocument(device, u, pageWidth, test, document);
    // The rule under the title sits 3 mm below it; the first page's blocks start a further 5 mm
    // below the rule.
    const double ruleY = title->size().height() + u.mm(3);

    std::vector<std::unique_ptr<QTextDocument>> docs;
    std::vector<PaperBlock> blocks;
    for (std::size_t i = 0; i < test.questions.size(); ++i) {
        docs.push_back(questionDocument(device, u, columnWidth, test, test.questions[i],
                                        static_cast<int>(i) + 1, document, out.missingPictures));
        // Question blocks come first, in question order, so the first questions.size() places
        // belong to the questions; docs, blocks and places share one index throughout.
        blocks.push_back({docs.back()->size().height(), false});
    }
    if (document == PaperDocument::Key && !test.questions.empty()) {
        const std::vector<std::string> cells = markingGrid(test.questions);
        // Five cells per row in one column, four in two; with kGridRowsPerPiece that makes pieces
        // of 25 or 20 cells, so 47 questions in two columns give pieces of 20, 20 and 7.
        const int perRow = columns == 1 ? 5 : 4;
        docs.push_back(gridHeading(device, u, columnWidth));
        // The heading keeps with the first grid piece, so it never ends a column on its own.
        blocks.push_back({docs.back()->size().height(), true});
        const std::size_t perPiece = static_cast<std::size_t>(perRow * kGridRowsPerPiece);
        for (std::size_t first = 0; first < cells.size(); first += perPiece) {
            docs.push_back(gridPiece(device, u, columnWidth, cells, first,
                                     std::min(perPiece, cells.size() - first), perRow));
            // The pieces of the grid stand close together.
            blocks.push_back({docs.back()->size().height(), false});
        }
    }
    PaperFrame frame;
    frame.columns = columns;
    frame.firstPageTop = ruleY + u.mm(5);
    frame.top = 0;
    frame.bottom = bottom;
    frame.spacing = u.mm(kBlockSpacingMm);
    const std::vector<PaperPlace> places = placeBlocks(blocks, frame);
    // The page count must be known before painting, since every footer prints "page / pages".
    out.pages = pageCount(places);
    out.columnWidth = columnWidth;
    out.columnBottom = bottom;
    out.questionPlaces.assign(places.begin(),
                              places.begin() + static_cast<std::ptrdiff_t>(test.questions.size()));
    for (std::size_t i = 0; i < test.questions.size(); ++i) out.questionHeights.push_back(blocks[i].height);

    const QString footerTitle = document == PaperDocument::Key
                                    ? QStringLiteral("Corrigé – ") + qs(test.look.title)
                                    : qs(test.look.title);
    QFont footerFont = bodyFont(kFooterPoints);
    auto paintFooter = [&](int page) {
        painter.setFont(footerFont);
        painter.setPen(Qt::black);
        const QFontMetricsF metrics(footerFont, &device);
        const QRectF area(0, bottom + u.mm(3), pageWidth, device.height() - bottom - u.mm(3));
        // Places count pages from 0; the footer prints them from 1.
        const QString number = qs(pageNumberText(page + 1, out.pages));
        painter.drawText(area, Qt::AlignRight | Qt::AlignBottom, number);
        // The title takes at most 70% of the width and is cut with an ellipsis, leaving the right
        // side to the page number.
        painter.drawText(area, Qt::AlignLeft | Qt::AlignBottom,
                         metrics.elidedText(footerTitle, Qt::ElideRight, pageWidth * 0.7));
    };
    // The line between two columns, as low as the blocks of the page go.
    auto paintColumnRule = [&](int page, double top) {
        if (columns < 2) return;
        double lowest = top;
        // The rule reaches the lowest block bottom of either column on that page; a page with
        // nothing below the starting top gets no rule.
        for (std::size_t i = 0; i < places.size(); ++i)
            if (places[i].page == page) lowest = std::max(lowest, places[i].top + blocks[i].height);
        if (lowest <= top) return;
        painter.setPen(QPen(QColor(128, 128, 128), u.pt(0.5)));
        const double x = columnWidth + gap / 2;
        painter.drawLine(QPointF(x, top), QPointF(x, lowest));
    };

    title->drawContents(&painter);
    painter.setPen(QPen(Qt::black, u.pt(0.8)));
    painter.drawLine(QPointF(0, ruleY), QPointF(pageWidth, ruleY));
    int page = 0;
    // On the first page the rule starts below the title, where the blocks start.
    paintColumnRule(0, frame.firstPageTop);
    for (std::size_t i = 0; i < docs.size(); ++i) {
        // placeBlocks never sends a block back to an earlier page, so this only moves forward;
        // each page's footer is painted before the device starts the next page.
        while (places[i].page > page) {
            paintFooter(page);
            device.newPage();
            ++page;
            paintColumnRule(page, frame.top);
        }
        // Saving and restoring keeps each block's translation from adding to the next one's.
        painter.save();
        // A block's x is its column times the column width plus gap: with 1960-pixel columns and a
        // 189-pixel gap, column 1 starts at 2149.
        painter.translate(places[i].column * (columnWidth + gap), places[i].top);
        docs[i]->drawContents(&painter);
        painter.restore();
    }
    // The last page's footer, painted even when there are no blocks at all.
    paintFooter(page);
    out.painted = painter.end();
    return out;
}

PaperPdfOutcome writePaperTestPdfs(const PaperTest& test, const QString& sheetFile, const QString& keyFile,
                                   const QPageSize& pageSize) {
    PaperPdfOutcome out;
    // The sheet is written before the key; if painting one fails, its name goes into failedFile
    // and the function returns at once, so a failed sheet leaves the key unwritten.
    const std::pair<PaperDocument, QString> files[2] = {{PaperDocument::Sheet, sheetFile},
                                                        {PaperDocument::Key, keyFile}};
    for (const auto& [document, file] : files) {
        QPdfWriter writer(file);
        // The writer's 600 dpi becomes the logical DPI that paintPaperTest builds its Units from.
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("Vornel"));
        writer.setTitle(document == PaperDocument::Key ? QStringLiteral("Corrigé – ") + qs(test.look.title)
                                                       : qs(test.look.title));
        preparePaperPage(writer, pageSize);
        const PaintedPaperTest painted = paintPaperTest(writer, test, document);
        if (!painted.painted) {
            out.failedFile = file;
            return out;
        }
        // Missing pictures are taken from the sheet alone; the key paints the same questions with
        // the same pictures.
        if (document == PaperDocument::Sheet) out.missingPictures = painted.missingPictures;
    }
    out.written = true;
    return out;
}

}  // namespace vornel
