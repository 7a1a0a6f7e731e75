// The two documents as PDF files, read back with pdftotext: what the
// pupil's sheet must not show, the key's grid against the sheet's order,
// and questions never cut across two pages.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPdfWriter>
#include <QRegularExpression>
#include <map>

#include "PaperTestFixture.h"
#include "PaperTestPainter.h"
#include "PdfText.h"
#include "TempDir.h"

using namespace vornel;
using namespace vornel::test;

namespace {

void ensureApplication() {
    static int argc = 1;
    static char name[] = "papertest_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

const std::string kNbsp = "\u00A0";
const std::string kGap = "\\s*";

PaperTest numberedTest(int count, int columns, std::uint32_t seed) {
    auto candidates = paperCandidates(count);
    // A two-answer question and a title with the typography of the banks.
    candidates.push_back({count + 1, record({"Qu’est-ce que «" + kNbsp + "l’été" + kNbsp + "» ?",
                                             {"Une saison", "Un verbe", ""},
                                             0,
                                             "",
                                             0,
                                             "Pourquoi deux"})});
    PaperDrawChoice choice;
    choice.shuffleQuestions = choice.shuffleAnswers = true;
    choice.seed = seed;
    PaperTestLook look;
    look.title = "Contrôle d’été";
    look.columns = columns;
    look.themes = true;
    ThemeCatalogue catalogue;
    catalogue.setName(0, "Thème zéro");
    catalogue.setName(1, "Thème un");
    return makePaperTest(candidates, choice, look, catalogue, {});
}

// The letter printed before "Vrai n" on the sheet, for each sheet n, and the
// sheet asked at each printed number.
struct SheetReading {
    std::map<int, int> sheetAt;       // printed number -> sheet
    std::map<int, char> rightLetter;  // sheet -> letter of "Vrai n"
};
SheetReading readSheet(const std::string& text) {
    SheetReading r;
    const QString all = QString::fromStdString(text);
    const QRegularExpression question("(\\d+)\\. Question (\\d+) \\?");
    for (auto it = question.globalMatch(all); it.hasNext();) {
        const auto m = it.next();
        r.sheetAt[m.captured(1).toInt()] = m.captured(2).toInt();
    }
    const QRegularExpression right("([ABC])\\. Vrai (\\d+)\\b");
    for (auto it = right.globalMatch(all); it.hasNext();) {
        const auto m = it.next();
        r.rightLetter[m.captured(2).toInt()] = m.captured(1).at(0).toLatin1();
    }
    return r;
}

std::map<int, char> readGrid(const std::string& keyText) {
    std::map<int, char> grid;
    const auto at = keyText.find("Grille de correction");
    if (at == std::string::npos) return grid;
    const std::string tail = keyText.substr(at);
    const QRegularExpression cell(QString::fromStdString("(\\d+)" + kGap + ":" + kGap + "([ABC])"));
    for (auto it = cell.globalMatch(QString::fromStdString(tail)); it.hasNext();) {
        const auto m = it.next();
        grid[m.captured(1).toInt()] = m.captured(2).at(0).toLatin1();
    }
    return grid;
}

}  // namespace

TEST(PaperTestPdf, theSheetHidesTheAnswersAndTheKeyGridFollowsTheSheet) {
    ensureApplication();
    for (int columns : {1, 2}) {
        SCOPED_TRACE(std::to_string(columns) + " column(s)");
        TempDir dir;
        const PaperTest test = numberedTest(30, columns, 77);
        const auto sheet = dir / "sujet.pdf", key = dir / "corrige.pdf";
        ASSERT_TRUE(writePaperTestPdfs(test, QString::fromStdString(sheet.string()),
                                       QString::fromStdString(key.string()), QPageSize(QPageSize::A4))
                        .written);
        EXPECT_NE(pdfInfo(sheet, "Page size").find("(A4)"), std::string::npos);
        const std::string sheetText = pdfText(sheet), keyText = pdfText(key);

        // The sheet: a box per answer, none ticked, no comment, no grid.
        EXPECT_EQ(occurrences(sheetText, "☐"), 30u * 3 + 2);
        EXPECT_EQ(occurrences(sheetText, "☑"), 0u);
        EXPECT_EQ(sheetText.find("Pourquoi"), std::string::npos);
        EXPECT_EQ(sheetText.find("Grille de correction"), std::string::npos);
        EXPECT_NE(sheetText.find("Nom : ..."), std::string::npos);
        EXPECT_NE(sheetText.find("Qu’est-ce que « l’été » ?"), std::string::npos);
        EXPECT_NE(sheetText.find("Thème un"), std::string::npos);

        // The key: one tick and one comment per question.
        EXPECT_EQ(occurrences(keyText, "☑"), 31u);
        EXPECT_EQ(occurrences(keyText, "☐"), 30u * 2 + 1);
        for (int n = 1; n <= 30; ++n)
            EXPECT_NE(keyText.find("Pourquoi " + std::to_string(n)), std::string::npos);
        EXPECT_NE(keyText.find("tirage n° 77"), std::string::npos);

        // The grid gives, for each number, the letter the sheet shows
        // before the right answer of the question asked at that number.
        const SheetReading onSheet = readSheet(sheetText);
        const std::map<int, char> grid = readGrid(keyText);
        ASSERT_EQ(onSheet.sheetAt.size(), 30u);
        ASSERT_EQ(onSheet.rightLetter.size(), 30u);
        ASSERT_EQ(grid.size(), 31u);
        for (const auto& [number, sheetNumber] : onSheet.sheetAt)
            EXPECT_EQ(grid.at(number), onSheet.rightLetter.at(sheetNumber)) << "question " << number;
        EXPECT_EQ(readSheet(keyText).sheetAt, onSheet.sheetAt)
            << "the key numbers the questions as the sheet";
    }
}

TEST(PaperTestPdf, longQuestionsAreNeverCutAcrossPages) {
    ensureApplication();
    // Every field full: a question of 200 characters, three answers of 125,
    // a comment of 200; each question starts with "DEBn" and its last
    // answer ends with "FINn".
    std::vector<PaperCandidate> candidates;
    const std::string words = "mot long et accentué ";
    auto filled = [&](const std::string& head, const std::string& tail, std::size_t width) {
        std::string text = head + " ";
        while (text.size() + words.size() + tail.size() < width) text += words;
        return text + tail;
    };
    for (int n = 1; n <= 24; ++n) {
        const std::string id = std::to_string(n) + "Z";
        candidates.push_back(
            {n, record({filled("DEB" + id, "?", 200),
                        {filled("a", ".", 125), filled("b", ".", 125), filled("c", "FIN" + id, 125)},
                        0,
                        "",
                        0,
                        filled("Commentaire", ".", 200)})});
    }
    for (int columns : {1, 2}) {
        for (PaperDocument document : {PaperDocument::Sheet, PaperDocument::Key}) {
            SCOPED_TRACE(std::to_string(columns) + " column(s), " +
                         (document == PaperDocument::Key ? "key" : "sheet"));
            PaperTestLook look;
            look.title = "Questions longues";
            look.columns = columns;
            const PaperTest test = makePaperTest(candidates, {}, look, {}, {});
            TempDir dir;
            const auto file = dir / "test.pdf";
            QPdfWriter writer(QString::fromStdString(file.string()));
            preparePaperPage(writer, QPageSize(QPageSize::A4));
            const PaintedPaperTest painted = paintPaperTest(writer, test, document);
            ASSERT_TRUE(painted.painted);
            ASSERT_EQ(painted.questionPlaces.size(), 24u);
            bool secondColumnUsed = false;
            for (std::size_t i = 0; i < 24; ++i) {
                const PaperPlace& p = painted.questionPlaces[i];
                EXPECT_LE(p.top + painted.questionHeights[i], painted.columnBottom) << "question " << i + 1;
                secondColumnUsed = secondColumnUsed || p.column == 1;
            }
            EXPECT_EQ(secondColumnUsed, columns == 2);
            EXPECT_GT(painted.pages, 2);
            EXPECT_EQ(pdfInfo(file, "Pages"), std::to_string(painted.pages));

            // On paper: each question's first and last words on one page,
            // and the page numbers at the foot of every page.
            for (int page = 1; page <= painted.pages; ++page) {
                const std::string text = pdfText(file, page);
                const QRegularExpression number(
                    QString::fromStdString("\\b" + std::to_string(page) + " ?/ ?" + std::to_string(painted.pages) + "\\n"));
                EXPECT_TRUE(number.match(QString::fromStdString(text)).hasMatch()) << "page " << page;
                for (int n = 1; n <= 24; ++n) {
                    const std::string id = std::to_string(n) + "Z";
                    EXPECT_EQ(text.find("DEB" + id) != std::string::npos,
                              text.find("FIN" + id) != std::string::npos)
                        << "question " << n << " cut at page " << page;
                }
            }
        }
    }
}

TEST(PaperTestPdf, paperSizeFollowsTheLocale) {
    const struct {
        const char* locale;
        QPageSize::PageSizeId size;
    } cases[] = {{"fr_FR", QPageSize::A4},
                 {"en_GB", QPageSize::A4},
                 {"en_US", QPageSize::Letter},
                 {"de_DE", QPageSize::A4}};
    for (const auto& c : cases) EXPECT_EQ(paperPageSize(QLocale(c.locale)).id(), c.size) << c.locale;
}
