#include "PrintLayout.h"

#include "BankFiles.h"
#include "QuestionBank.h"
#include "Text.h"

namespace fs = std::filesystem;

namespace vornel {

namespace {

// A text field as stored: trailing spaces kept, up to a zero byte.
std::string storedText(const QuestionRecord& record, std::size_t offset, std::size_t width) {
    return decodeRaw(record.bytes.data() + offset, width);
}

constexpr std::size_t kAnswerPrintWidth = 70;
const std::string kAnswerIndent(12, ' ');

// Opens the bank to print, or tells the user why it cannot be.
std::unique_ptr<QuestionBank> openForPrinting(Dialogs& dialogs, const fs::path& programFolder,
                                              std::string_view nomFichier) {
    auto bank = openBank(findFileNoCase(programFolder / trimSpaces(nomFichier)));
    if (!bank)
        dialogs.message(
            "Impossible d'ouvrir le fichier " + trimSpaces(nomFichier) + "\u00A0: rien n'a été imprimé.",
            kErrorTitle, MsgButtons::Ok, MsgIcon::Exclamation);
    return bank;
}

void printLines(Printer& printer, const std::vector<std::string>& lines) {
    for (const auto& line : lines) printer.printLine(line);
}

}  // namespace

std::string printedNumber(std::int64_t n) { return signedNumber(n) + " "; }

std::vector<std::string> sheetLines(std::int64_t n, const QuestionRecord& record, PrintVariant variant,
                                    bool transferRun) {
    std::vector<std::string> lines;
    lines.push_back(printedNumber(n) + ")" +
                    storedText(record, QuestionRecord::kQuestion, QuestionRecord::kQuestionWidth));
    if (variant == PrintVariant::Short) return lines;
    for (int k = 0; k < 3; ++k) {
        if (record.reponse(k).empty()) continue;
        const std::string answer = storedText(
            record, QuestionRecord::kReponse + static_cast<std::size_t>(k) * QuestionRecord::kReponseWidth,
            QuestionRecord::kReponseWidth);
        lines.push_back(kAnswerIndent + printedNumber(k) + (record.bonneReponse(k) == -1 ? "Rép=>" : "-") +
                        leftChars(answer, kAnswerPrintWidth));
    }
    lines.emplace_back();
    lines.push_back(storedText(record, QuestionRecord::kExplic, QuestionRecord::kExplicWidth));
    if (transferRun) lines.emplace_back();
    return lines;
}

std::string quickPrintHeading(std::int64_t sheetCount) {
    return "ÉDITION VORNEL - LE FICHIER CONTIENT\u00A0:" + printedNumber(sheetCount) + "QUESTIONS";
}

std::string transferPrintHeading(std::string_view nomFichier, std::int64_t sheetCount) {
    return "ÉDITION VORNEL - LE FICHIER " + std::string(nomFichier) +
           " CONTIENT\u00A0:" + printedNumber(sheetCount) + "QUESTIONS";
}

std::string printDoneMessage(std::int64_t count) {
    return signedNumber(count) + " Fiche(s) envoyées à l'impression";
}

PrintOutcome printQuestions(Printer& printer, Dialogs& dialogs, const fs::path& programFolder,
                            std::string_view nomFichier) {
    PrintOutcome out;
    const MsgResult answer = dialogs.messageWithDefault(
        kPrintQuestion, kPrintQuestionTitle, MsgButtons::YesNoCancel, MsgIcon::Question, MsgResult::No);
    if (answer == MsgResult::Cancel) return out;
    const PrintVariant variant = answer == MsgResult::Yes ? PrintVariant::Short : PrintVariant::Long;

    auto bank = openForPrinting(dialogs, programFolder, nomFichier);
    if (!bank) return out;
    out.sheetCount = recordCount(*bank);
    if (!printer.beginDocument()) {
        closeBank(*bank);
        return out;
    }
    printer.printLine(quickPrintHeading(out.sheetCount));
    printer.printLine("");
    printer.setFontSize(kSheetFontSize);
    for (std::int64_t n = 1; n <= out.sheetCount; ++n) {
        printLines(printer, sheetLines(n, readRecord(*bank, n), variant, false));
        ++out.printedSheets;
    }
    printer.endDocument();
    closeBank(*bank);
    out.printed = true;
    return out;
}

PrintOutcome printSelection(Printer& printer, Dialogs& dialogs, Beeper& beeper, const fs::path& programFolder,
                            std::string_view nomFichier, PrintVariant variant, SheetSelection selection) {
    PrintOutcome out;
    auto bank = openForPrinting(dialogs, programFolder, nomFichier);
    if (!bank) return out;
    out.sheetCount = recordCount(*bank);
    if (!printer.beginDocument()) {
        closeBank(*bank);
        return out;
    }
    printer.printLine(transferPrintHeading(nomFichier, out.sheetCount));
    printer.printLine("");
    printer.setFontSize(kSheetFontSize);
    out.printedSheets =
        forEachSelectedSheet(*bank, selection, [&](std::int64_t n, const QuestionRecord& record) {
            printLines(printer, sheetLines(n, record, variant, true));
            return true;
        });
    printer.endDocument();
    closeBank(*bank);
    out.printed = true;
    beeper.beep();
    dialogs.message(printDoneMessage(out.printedSheets), kPrintDoneTitle, MsgButtons::Ok,
                    MsgIcon::Exclamation);
    return out;
}

}  // namespace vornel
