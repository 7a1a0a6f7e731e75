#include "SheetTransfer.h"

#include <system_error>

#include "BankChooser.h"
#include "BankFiles.h"
#include "BankLock.h"
#include "Text.h"
#include "ThemeCatalogue.h"

namespace fs = std::filesystem;

namespace vornel {

std::int64_t forEachSelectedSheet(const QuestionBank& bank, SheetSelection selection,
                                  const std::function<bool(std::int64_t, const QuestionRecord&)>& use) {
    const std::int64_t count = recordCount(bank);
    std::int64_t taken = 0;
    bool inside = false;
    for (std::int64_t n = 1; n <= count; ++n) {
        const QuestionRecord record = readRecord(bank, n);
        bool take = false;
        switch (selection) {
            case SheetSelection::All:
                take = true;
                break;
            case SheetSelection::Marked:
                take = record.marquage() != 0;
                break;
            case SheetSelection::BetweenMarks:
                // Only a mark of exactly 1 opens or closes a range; the
                // closing sheet belongs to the range.
                if (record.marquage() == 1) {
                    take = true;
                    inside = !inside;
                } else {
                    take = inside;
                }
                break;
        }
        if (!take) continue;
        ++taken;
        if (!use(n, record)) break;
    }
    return taken;
}

std::int64_t transferSheets(const QuestionBank& source, QuestionBank& destination, SheetSelection selection,
                            bool* writeFailed) {
    if (writeFailed) *writeFailed = false;
    const std::int64_t base = recordCount(destination);
    std::int64_t written = 0;
    forEachSelectedSheet(source, selection, [&](std::int64_t, const QuestionRecord& record) {
        QuestionRecord copy = record;
        copy.setMarquage(0);
        if (!writeRecord(destination, base + written + 1, copy)) {
            if (writeFailed) *writeFailed = true;
            return false;
        }
        ++written;
        return true;
    });
    return written;
}

std::string signedNumber(std::int64_t n) { return (n < 0 ? "" : " ") + std::to_string(n); }

std::string transferDoneMessage(std::int64_t count, std::string_view destinationName) {
    return "Transfert de " + signedNumber(count) + " questions effectué vers le fichier " +
           std::string(destinationName);
}

namespace {

fs::path bankPath(const fs::path& programFolder, std::string_view name) {
    return findFileNoCase(programFolder / trimSpaces(name));
}

// True when both names lead to one and the same existing file (letter case
// does not tell files apart in the program folder).
bool sameBankFile(const fs::path& programFolder, std::string_view a, std::string_view b) {
    std::error_code ec;
    const fs::path pa = bankPath(programFolder, a), pb = bankPath(programFolder, b);
    return fs::exists(pa, ec) && fs::exists(pb, ec) && fs::equivalent(pa, pb, ec);
}

constexpr const char* kActiveChosen = "Vous ne pouvez choisir le fichier actif!";

fs::path mediaFolderOf(const fs::path& programFolder, std::string_view bankName) {
    return findFileNoCase(programFolder / mediaFolderName(trimSpaces(bankName)));
}

}  // namespace

std::vector<std::string> copyTransferCompanions(const fs::path& programFolder, std::string_view activeName,
                                                std::string_view destinationName, SheetSelection selection,
                                                bool destinationIsNew) {
    std::error_code ec;
    if (destinationIsNew) {
        const fs::path from = findFileNoCase(programFolder / catalogueName(trimSpaces(activeName)));
        const fs::path to = programFolder / catalogueName(trimSpaces(destinationName));
        if (fs::exists(from, ec) && !fs::exists(findFileNoCase(to), ec))
            writeCatalogue(to, readCatalogue(from));
    }
    std::vector<std::string> notCopied;
    const auto source = openBank(bankPath(programFolder, activeName));
    if (!source) return notCopied;
    const fs::path fromFolder = mediaFolderOf(programFolder, activeName);
    const fs::path toFolder = mediaFolderOf(programFolder, destinationName);
    std::vector<std::string> seen;
    forEachSelectedSheet(*source, selection, [&](std::int64_t, const QuestionRecord& record) {
        const std::string name = trimSpaces(record.fileMedia());
        if (name.empty()) return true;
        for (const auto& s : seen)
            if (toUpperText(s) == toUpperText(name)) return true;
        seen.push_back(name);
        const fs::path target = mediaFilePath(toFolder, name);
        if (target.empty()) return true;  // a name with a path: never looked up anyway
        std::error_code e;
        if (fs::exists(target, e)) return true;
        const fs::path file = mediaFilePath(fromFolder, name);
        bool ok = !file.empty() && fs::is_regular_file(file, e);
        if (ok) {
            fs::create_directories(toFolder, e);
            ok = fs::copy_file(file, toFolder / file.filename(), e) && !e;
        }
        if (!ok) notCopied.push_back(name);
        return true;
    });
    closeBank(*source);
    return notCopied;
}

TransferOutcome runTransfer(const fs::path& programFolder, std::string_view activeName,
                            std::string_view destinationName, SheetSelection selection) {
    TransferOutcome out;
    out.exclamation = true;
    out.title = kErrorTitle;
    if (destinationName.empty()) {
        out.status = TransferOutcome::Status::NoDestination;
        out.message = "Vous devez choisir un fichier de destination!";
        return out;
    }
    if (sameBankFile(programFolder, activeName, destinationName)) {
        out.status = TransferOutcome::Status::SameBank;
        out.message = kActiveChosen;
        return out;
    }
    auto source = openBank(bankPath(programFolder, activeName));
    if (!source) {
        out.status = TransferOutcome::Status::CannotOpen;
        out.message =
            "Impossible d'ouvrir le fichier " + trimSpaces(activeName) + " : aucune question transférée.";
        return out;
    }
    const fs::path destinationPath = bankPath(programFolder, destinationName);
    // One writer at a time for the destination, its catalogue included.
    std::string refusal;
    const auto lock = BankLock::take(findFileNoCase(destinationPath), "transfert", refusal);
    if (!lock) {
        closeBank(*source);
        out.status = TransferOutcome::Status::WriteFailed;
        out.message = "Le fichier " + std::string(destinationName) + " n'a pas été modifié, car " + refusal +
                      ". Aucune question n'a été transférée.";
        return out;
    }
    std::error_code existsError;
    const bool destinationIsNew = !fs::exists(destinationPath, existsError);
    auto destination = openBank(destinationPath);  // a missing destination is created, as a new bank
    if (!destination) {
        closeBank(*source);
        out.status = TransferOutcome::Status::CannotOpen;
        out.message = "Impossible d'ouvrir ou de créer le fichier " + std::string(destinationName) +
                      " : aucune question transférée.";
        return out;
    }
    closeBank(*destination);
    // The sheets are added to a copy of the destination, which then takes
    // its place: a crash or a full disk leaves the destination as it was.
    bool failed = false;
    const bool replaced = replaceFileSafely(destinationPath, [&](const fs::path& temp) {
        std::error_code ec;
        if (!fs::copy_file(destinationPath, temp, fs::copy_options::overwrite_existing, ec) || ec) return false;
        auto copy = openBank(temp);
        if (!copy) return false;
        out.copied = transferSheets(*source, *copy, selection, &failed);
        const bool flushed = copy->file.flush();
        closeBank(*copy);
        return !failed && flushed;
    });
    closeBank(*source);
    if (!replaced) {
        out.status = TransferOutcome::Status::WriteFailed;
        out.copied = 0;
        out.message = "Erreur d'écriture dans le fichier " + std::string(destinationName) +
                      " (disque plein ?) : aucune question transférée.";
        return out;
    }
    out.status = TransferOutcome::Status::Done;
    out.message = transferDoneMessage(out.copied, destinationName);
    out.title.clear();
    out.exclamation = false;
    out.mediaNotCopied =
        copyTransferCompanions(programFolder, activeName, destinationName, selection, destinationIsNew);
    if (!out.mediaNotCopied.empty()) {
        out.message += "\r\rCes fichiers multimédia n'ont pas pu être copiés dans le dossier " +
                       mediaFolderName(trimSpaces(destinationName)) + " :";
        for (const auto& name : out.mediaNotCopied) out.message += "\r" + name;
        out.exclamation = true;
    }
    return out;
}

DestinationChoice chooseDestination(std::string_view nameBox, std::string_view activeName,
                                    const fs::path& programFolder) {
    DestinationChoice choice;
    const std::string name = trimSpaces(nameBox);
    if (name.empty()) {
        choice.message = "Vous devez sélectionnez un fichier";
        return choice;
    }
    if (name == trimSpaces(activeName) || sameBankFile(programFolder, name, activeName)) {
        choice.message = kActiveChosen;
        choice.exclamation = true;
        return choice;
    }
    choice.name = name;
    return choice;
}

NewDestination newDestination(const std::optional<std::string>& answer,
                              const std::vector<std::string>& listed, const fs::path& programFolder) {
    NewDestination out;
    const NewNameResult r = checkNewBankName(answer.value_or(""), listed);
    switch (r.check) {
        case NewNameCheck::Nothing:
            return out;
        case NewNameCheck::TooLong:
            out.message = kMsgNameTooLong;
            return out;
        case NewNameCheck::AlreadyExists:
            out.message = kMsgNameExists;
            return out;
        case NewNameCheck::Accepted:
            break;
    }
    // The list shows one folder, but banks live in the program folder: a
    // bank of that name there would not be new.
    std::error_code ec;
    if (fs::exists(findFileNoCase(programFolder / r.bankName), ec)) {
        out.message = kMsgNameExists;
        return out;
    }
    out.name = r.bankName;
    return out;
}

}  // namespace vornel
