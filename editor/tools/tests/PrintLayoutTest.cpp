/*
 * Checks both printouts through recording fakes: the editor's printout from printQuestions, which
 * first asks a Yes/No/Cancel question to pick the layout, and the transfer window's printout from
 * printSelection, which takes the layout and the selection as arguments, beeps and reports how
 * many sheets went out. Each test writes a bank into a TempDir with writeBank, prints it into a
 * fresh Fakes and compares the recorded lines, joined by printed(), with golden files read by
 * golden(). The fakes also count documents begun and ended, beeps, and the dialog messages shown.
 * Answers queued in dialogs.answers are what the code reads back when it asks its question.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "BankFixture.h"
#include "PrintLayout.h"
#include "Recorders.h"
#include "TempDir.h"

using namespace vornel;
using namespace vornel::test;

namespace {

// The bank of the golden printouts: a correct second answer, a blank third
// answer, an answer longer than 70 characters and an empty comment.
std::vector<QuestionRecord> smallBank() {
    // Every field here shows up in both golden printouts, so any change to these records means
    // both golden files must change too.
    return {
        makeRecord({.question = "Quelle est la capitale de l'Italie ?",
                    .answers = {"Milan", "Rome", "Naples"},
                    .correct = 1,
                    .explic = "Rome est la capitale depuis 1871."}),
        makeRecord({.question = "Combien de côtés a un hexagone ?",
                    .mark = 1,
                    .answers = {"Six", "Huit", ""},
                    .correct = 0,
                    .explic = "Hexa veut dire six."}),
        makeRecord({.question = "Une réponse très longue ?",
                    .mark = 1,
                    .answers = {"Une réponse beaucoup trop longue pour tenir sur la ligne imprimée, qui sera "
                                "coupée au soixante-dixième caractère",
                                "Court", "Moyen"},
                    .correct = 2}),
    };
}

std::string golden(const std::string& name) {
    // The file is opened in binary so the comparison sees every byte, line endings included. A
    // file that cannot be opened gives an empty string, and the test then fails on the comparison.
    std::ifstream in(std::string(VORNEL_TOOLS_GOLDEN) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string printed(const RecordingPrinter& printer) {
    std::string out;
    // Each line gets a newline, the last one too, so every golden file must end with a newline.
    for (const auto& line : printer.lines) out += line + "\n";
    return out;
}

// One set of recorders per case, so the counts in each case belong to one run only.
struct Fakes {
    RecordingPrinter printer;
    RecordingDialogs dialogs;
    RecordingBeeper beeper;
};

}  // namespace

TEST(PrintLayout, printedNumbersHaveASignPlaceAndATrailingSpace) {
    // The sign place is a space for zero and positive numbers and '-' for negative ones, and a
    // space always follows. For example 12 gives " 12 " and -4 gives "-4 ".
    EXPECT_EQ(printedNumber(12), " 12 ");
    EXPECT_EQ(printedNumber(0), " 0 ");
    EXPECT_EQ(printedNumber(-4), "-4 ");
    // Sheet 3 starts with printedNumber(3), " 3 ", then ')' and the question with no space between
    // them, so the first five characters are " 3 )Q".
    EXPECT_EQ(sheetLines(3, makeRecord({.question = "Q"}), PrintVariant::Short, false)[0].substr(0, 5),
              " 3 )Q");
}

TEST(PrintLayout, editorPrintoutMatchesGoldenInBothLayouts) {
    struct Case {
        MsgResult answer;
        const char* golden;
    };
    // The queued answer picks the layout: Yes gives the short printout and No the long one.
    for (const Case c : {Case{MsgResult::Yes, "quick_short.txt"}, Case{MsgResult::No, "quick_long.txt"}}) {
        TempDir dir;
        writeBank(dir / "PETIT.QZB", smallBank());
        Fakes s;
        s.dialogs.answers.push_back(c.answer);
        const PrintOutcome out = printQuestions(s.printer, s.dialogs, dir.path(), "PETIT.QZB");

        // The editor's printout shows no message after printing, so the layout question is the
        // only message.
        ASSERT_EQ(s.dialogs.messages.size(), 1u) << "no message follows the printout";
        const auto& ask = s.dialogs.messages[0];
        EXPECT_EQ(ask.text, kPrintQuestion);
        EXPECT_NE(ask.text.find("seulement les questions"), std::string::npos);
        EXPECT_NE(ask.text.find("questions et réponses"), std::string::npos);
        EXPECT_EQ(ask.title, "Paramètres d'impression");
        EXPECT_EQ(ask.buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(ask.icon, MsgIcon::Question);
        EXPECT_EQ(ask.defaultButton, MsgResult::No);
        EXPECT_EQ(printed(s.printer), golden(c.golden)) << c.golden;
        EXPECT_EQ(s.printer.documents, 1);
        EXPECT_EQ(s.printer.ended, 1);
        EXPECT_TRUE(out.printed);
        // Three sheets, one for each record of smallBank.
        EXPECT_EQ(out.sheetCount, 3);
    }
}

TEST(PrintLayout, transferPrintoutMatchesGoldenInBothLayouts) {
    struct Case {
        PrintVariant variant;
        const char* golden;
    };
    // The layout comes as an argument here, so no answer is queued and the only message is the
    // report at the end.
    for (const Case c :
         {Case{PrintVariant::Short, "transfer_short.txt"}, Case{PrintVariant::Long, "transfer_long.txt"}}) {
        TempDir dir;
        writeBank(dir / "PETIT.QZB", smallBank());
        Fakes s;
        const PrintOutcome out = printSelection(s.printer, s.dialogs, s.beeper, dir.path(), "PETIT.QZB",
                                                c.variant, SheetSelection::All);
        EXPECT_EQ(printed(s.printer), golden(c.golden)) << c.golden;
        EXPECT_EQ(s.printer.ended, 1);
        EXPECT_EQ(s.beeper.beeps, 1);
        ASSERT_EQ(s.dialogs.messages.size(), 1u);
        // The count 3 keeps a sign place before it, hence the leading space.
        EXPECT_EQ(s.dialogs.messages[0].text, " 3 Fiche(s) envoyées à l'impression");
        EXPECT_EQ(s.dialogs.messages[0].title, "Impression des questions");
        EXPECT_EQ(s.dialogs.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(out.printedSheets, 3);
    }
}

TEST(PrintLayout, transferHeadingKeepsTheBankNameAsHeld) {
    // The name is used exactly as given, so its trailing space gives two spaces before CONTIENT.
    // The colon has a non-breaking space before it.
    EXPECT_EQ(transferPrintHeading("PETIT.QZB ", 12),
              "ÉDITION VORNEL - LE FICHIER PETIT.QZB  CONTIENT\u00A0: 12 QUESTIONS");
}

TEST(PrintLayout, markedSelectionsPrintTheSheetsATransferWouldCopy) {
    struct Case {
        SheetSelection selection;
        std::vector<int> marks;
        std::vector<std::string> questionLines;
    };
    const Case cases[] = {
        {SheetSelection::Marked, {3, 7}, {" 3 )Question 3", " 7 )Question 7"}},
        {SheetSelection::BetweenMarks, {2, 4}, {" 2 )Question 2", " 3 )Question 3", " 4 )Question 4"}},
        {SheetSelection::Marked, {}, {}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        // numberedSheets gives sheet n the question "Question n" and marks the numbers listed. The
        // expected lines show this.
        writeBank(dir / "BASE.QZB", numberedSheets(8, c.marks));
        Fakes s;
        const PrintOutcome out = printSelection(s.printer, s.dialogs, s.beeper, dir.path(), "BASE.QZB",
                                                PrintVariant::Short, c.selection);
        // The three heading lines are printed even when no sheet is selected, so the sheet lines
        // begin at index 3.
        ASSERT_GE(s.printer.lines.size(), 3u);
        EXPECT_EQ(s.printer.lines[0], "ÉDITION VORNEL - LE FICHIER BASE.QZB CONTIENT\u00A0: 8 QUESTIONS");
        std::vector<std::string> questions;
        for (std::size_t i = 3; i < s.printer.lines.size(); ++i)
            questions.push_back(s.printer.lines[i].substr(0, 14));
        // Only the first 14 characters are kept, with trailing spaces cut, so the check sees the
        // number and the question text and ignores the rest of the line.
        for (auto& q : questions) q = q.substr(0, q.find_last_not_of(' ') + 1);
        EXPECT_EQ(questions, c.questionLines);
        EXPECT_EQ(s.printer.ended, 1) << "the document is ended";
        // With no marks the Marked case prints no sheet, and the report is still shown, for 0
        // sheets.
        EXPECT_EQ(out.printedSheets, static_cast<std::int64_t>(c.questionLines.size()));
        EXPECT_EQ(s.dialogs.messages.at(0).text, printDoneMessage(out.printedSheets));
    }
}

TEST(PrintLayout, twelveSheetsAreReportedWithASignSpace) {
    TempDir dir;
    writeBank(dir / "BASE.QZB", numberedSheets(12));
    Fakes s;
    printSelection(s.printer, s.dialogs, s.beeper, dir.path(), "BASE.QZB", PrintVariant::Long,
                   SheetSelection::All);
    EXPECT_EQ(s.dialogs.messages.at(0).text, " 12 Fiche(s) envoyées à l'impression");
}

TEST(PrintLayout, emptyBankPrintsTheHeadingOnly) {
    TempDir dir;
    writeBank(dir / "VIDE.QZB", {});
    Fakes s;
    s.dialogs.answers.push_back(MsgResult::Yes);
    printQuestions(s.printer, s.dialogs, dir.path(), "VIDE.QZB");
    // An empty bank gives the heading, a blank line and the recorded font change, and no sheet
    // lines.
    EXPECT_EQ(s.printer.lines, (std::vector<std::string>{"ÉDITION VORNEL - LE FICHIER CONTIENT\u00A0: 0 QUESTIONS",
                                                         "", "<font 7>"}));
    EXPECT_EQ(s.printer.ended, 1);
}

TEST(PrintLayout, cancelPrintsNothingAndOpensNothing) {
    TempDir dir;
    Fakes s;
    s.dialogs.answers.push_back(MsgResult::Cancel);
    // With Cancel nothing is begun. The bank was never written, and the final check shows that
    // printing does not create it.
    const PrintOutcome out = printQuestions(s.printer, s.dialogs, dir.path(), "ABSENT.QZB");
    EXPECT_FALSE(out.printed);
    EXPECT_EQ(s.printer.documents, 0);
    EXPECT_TRUE(s.printer.lines.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "ABSENT.QZB"));
}

TEST(PrintLayout, noPrinterPrintsNothingAndReportsNothing) {
    TempDir dir;
    writeBank(dir / "BASE.QZB", numberedSheets(2));
    Fakes s;
    s.printer.available = false;
    s.dialogs.answers.push_back(MsgResult::No);
    EXPECT_FALSE(printQuestions(s.printer, s.dialogs, dir.path(), "BASE.QZB").printed);
    EXPECT_FALSE(printSelection(s.printer, s.dialogs, s.beeper, dir.path(), "BASE.QZB", PrintVariant::Short,
                                SheetSelection::All)
                     .printed);
    EXPECT_TRUE(s.printer.lines.empty());
    EXPECT_EQ(s.beeper.beeps, 0);
    // The editor's layout question is asked even with no printer. After that, neither call prints,
    // beeps or shows a report.
    EXPECT_EQ(s.dialogs.messages.size(), 1u) << "only the question of the editor's printout";
}
