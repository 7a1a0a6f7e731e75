#pragma once
// Printed sheets of a bank: the layout of one sheet in its two variants,
// the headings, and the two printing runs (the editor's "&Impression..."
// and the printer destinations of the transfer window).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Platform.h"
#include "QuestionRecord.h"
#include "SheetTransfer.h"

namespace vornel {

// Short: the question line only. Long: also the answers and the comment.
enum class PrintVariant { Short, Long };

// A number on paper: the place of its sign, the digits, one space after
// (12 -> " 12 ").
std::string printedNumber(std::int64_t n);

// The lines of sheet n. `transferRun` adds the empty line that ends a long
// sheet printed from the transfer window.
std::vector<std::string> sheetLines(std::int64_t n, const QuestionRecord& record, PrintVariant variant,
                                    bool transferRun);

std::string quickPrintHeading(std::int64_t sheetCount);
std::string transferPrintHeading(std::string_view nomFichier, std::int64_t sheetCount);

// Yes: the quick printout (the questions only); No: the detailed one.
inline constexpr const char* kPrintQuestion =
    "Les questions seront imprimées dans leur ordre actuel.\n\nVoulez-vous une impression rapide\u00A0?\n"
    "Oui\u00A0: seulement les questions\u00A0;\nNon\u00A0: questions et réponses, avec les commentaires.";
inline constexpr const char* kPrintQuestionTitle = "Paramètres d'impression";
inline constexpr const char* kPrintDoneTitle = "Impression des questions";
inline constexpr int kSheetFontSize = 7;

struct PrintOutcome {
    bool printed = false;         // a document was sent to the printer
    std::int64_t sheetCount = 0;  // the bank's number of sheets (for NbFiches)
    std::int64_t printedSheets = 0;
};

// "&Impression...": asks for a quick or a detailed printout, then prints
// every sheet of the bank `nomFichier` of the program folder.
PrintOutcome printQuestions(Printer& printer, Dialogs& dialogs, const std::filesystem::path& programFolder,
                            std::string_view nomFichier);

// The transfer window's printer destinations: prints the sheets that the
// same selection would transfer, then beeps and reports their number.
PrintOutcome printSelection(Printer& printer, Dialogs& dialogs, Beeper& beeper,
                            const std::filesystem::path& programFolder, std::string_view nomFichier,
                            PrintVariant variant, SheetSelection selection);

// " 12 Fiche(s) envoyées à l'impression"
std::string printDoneMessage(std::int64_t count);

}  // namespace vornel
