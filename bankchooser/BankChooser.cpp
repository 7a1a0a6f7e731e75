/*
 * Checks the name typed for a new bank, creates its media folder and decides what the chooser's
 * "&Ouvrir" and "&Nouveau" buttons do. The window passes the typed text or the listed names to
 * BankChooser, which shows any error through Dialogs and hands the chosen or created bank to
 * BankChooserCaller. Each handler returns whether the chooser should close, and the window does
 * the closing. createNewBank runs in a fixed order: the name check against the list, a check of
 * the program folder, creation of the folder, then the caller.
 */
#include "BankChooser.h"

#include <system_error>

#include "BankFiles.h"
#include "Text.h"

namespace fs = std::filesystem;

namespace vornel {

// The result keeps check Nothing and empty strings until every test passes, so only an Accepted
// result carries stem and bankName. For example, "  photos " gives stem "photos" and bankName
// "photos.qzb". The comparison with the list is exact, so a listed "PHOTOS.qzb" does not block
// "photos".
NewNameResult checkNewBankName(std::string_view typed, const std::vector<std::string>& listed) {
    NewNameResult r;
    const std::string stem = trimSpaces(typed);
    if (stem.empty()) return r;
    // The limit applies to the trimmed stem, before ".qzb" is added, so "abcdefgh" (8) passes and
    // "abcdefghi" (9) is TooLong.
    if (charCount(stem) > kMaxNewBankName) {
        r.check = NewNameCheck::TooLong;
        return r;
    }
    const std::string bankName = stem + ".qzb";
    for (const auto& name : listed) {
        if (name == bankName) {
            r.check = NewNameCheck::AlreadyExists;
            return r;
        }
    }
    r.check = NewNameCheck::Accepted;
    r.stem = stem;
    r.bankName = bankName;
    return r;
}

// An existing folder found by findFileNoCase is reused as it is. Otherwise a folder with the exact
// typed name is created and checked again, and either a creation error or a missing folder gives
// nullopt. The returned name keeps the stem's letter case as typed, whatever the case of the
// folder that was found.
std::optional<std::string> createBank(std::string_view stem, const fs::path& programFolder) {
    const std::string name(stem);
    if (!isPlainFileName(name)) return std::nullopt;
    std::error_code ec;
    const fs::path folder = findFileNoCase(programFolder / name);
    if (!fs::is_directory(folder, ec)) {
        fs::create_directory(programFolder / name, ec);
        if (ec || !fs::is_directory(programFolder / name, ec)) return std::nullopt;
    }
    // Only the folder exists at this point; the caller's createChosen receives this name and is
    // left to make the bank file.
    return name + ".qzb";
}

BankChooser::BankChooser(BankChooserCaller& caller, Dialogs& dialogs, std::string programTitle,
                         fs::path programFolder)
    : m_caller(caller), m_dialogs(dialogs), m_title(std::move(programTitle)), m_folder(std::move(programFolder)) {}

// An empty box shows a message and keeps the chooser open. Any other text closes it, even when the
// caller fails to load the bank, in which case the error message is shown first.
bool BankChooser::openSelected(const std::string& text1) {
    if (text1.empty()) {
        m_dialogs.message(kMsgNoFileChosen, kChooserErrorTitle, MsgButtons::Ok, MsgIcon::None);
        return false;
    }
    if (!m_caller.openChosen(text1))
        m_dialogs.message(kMsgCannotLoad, kChooserErrorTitle, MsgButtons::Ok, MsgIcon::Exclamation);
    return true;
}

// Every refusal returns false so the chooser stays open for another try. A cancelled input box
// (nullopt) becomes "" and ends as Nothing without any message.
bool BankChooser::createNewBank(const std::vector<std::string>& listed) {
    if (!m_caller.offersNewBank()) return false;
    const auto answer = m_dialogs.inputBox(kNewBankPrompt, m_title, "");
    const NewNameResult r = checkNewBankName(answer.value_or(""), listed);
    switch (r.check) {
        case NewNameCheck::Nothing: return false;
        case NewNameCheck::TooLong:
            m_dialogs.message(kMsgNameTooLong, kChooserErrorTitle, MsgButtons::Ok, MsgIcon::Stop);
            return false;
        case NewNameCheck::AlreadyExists:
            m_dialogs.message(kMsgNameExists, kChooserErrorTitle, MsgButtons::Ok, MsgIcon::Stop);
            return false;
        case NewNameCheck::Accepted: break;
    }
    // The list shows one folder, but banks always live in the program
    // folder: a bank of that name there (whatever its letter case) would be
    // opened instead of a new one.
    std::error_code ec;
    if (fs::is_regular_file(findFileNoCase(m_folder / r.bankName), ec)) {
        m_dialogs.message(kMsgNameExists, kChooserErrorTitle, MsgButtons::Ok, MsgIcon::Stop);
        return false;
    }
    // The stem is passed, not bankName: createBank adds ".qzb" itself and rejects stems that
    // cannot name a folder.
    const auto bankName = createBank(r.stem, m_folder);
    if (!bankName) {
        m_dialogs.message(kMsgCannotCreate, kChooserErrorTitle, MsgButtons::Ok, MsgIcon::Stop);
        return false;
    }
    // Once the folder exists the chooser closes, even if loading fails.
    if (!m_caller.createChosen(*bankName))
        m_dialogs.message(kMsgCannotLoad, kChooserErrorTitle, MsgButtons::Ok, MsgIcon::Exclamation);
    return true;
}

}  // namespace vornel
