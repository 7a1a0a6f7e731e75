#pragma once
// The rules of the bank chooser, shared by the game and the editor: the
// name check of a new bank, its creation, and what "&Ouvrir" and "&Nouveau"
// do. The chooser knows nothing of the program that opened it: it talks to
// it through BankChooserCaller.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform.h"

namespace vornel {

inline constexpr const char* kChooserCaption = "Ouverture d'un fichier";
inline constexpr const char* kChooserErrorTitle = "Erreur";
inline constexpr const char* kBankPattern = "*.qzb";
inline constexpr const char* kMsgNoFileChosen = "Vous devez sélectionnez un fichier";
inline constexpr const char* kMsgNameTooLong = "le nom du fichier est trop long!";
inline constexpr const char* kMsgNameExists = "Le fichier existe deja! Donnez un autre nom.";
inline constexpr const char* kMsgCannotLoad = "Impossible de charger le fichier sélectionné!";
inline constexpr const char* kMsgCannotCreate =
    "Impossible de créer le dossier de ce fichier! Donnez un autre nom (sans / ni \\).";
inline constexpr const char* kNewBankPrompt = "Tapez le nom d'un fichier (8 caractères maxi.)";
// Longest name of a new bank, without its extension.
inline constexpr std::size_t kMaxNewBankName = 8;

enum class NewNameCheck { Nothing, TooLong, AlreadyExists, Accepted };

struct NewNameResult {
    NewNameCheck check = NewNameCheck::Nothing;
    std::string stem;      // the typed name, trimmed (accepted only)
    std::string bankName;  // stem + ".qzb" (accepted only)
};

// The typed name of a new bank against the names of the file list: empty
// after trimming -> nothing to do; more than 8 characters -> too long; the
// name followed by ".qzb" equal to a listed name (letter case counts) ->
// already exists; otherwise accepted.
NewNameResult checkNewBankName(std::string_view typed, const std::vector<std::string>& listed);

// Creates the media folder `stem` in the program folder (an existing folder
// is kept as it is) and returns the bank name stem + ".qzb". Nothing when
// the name cannot be a folder name (a separator, "." or "..") or the folder
// cannot be created. The bank file itself is created when it is opened.
std::optional<std::string> createBank(std::string_view stem,
                                      const std::filesystem::path& programFolder = ".");

// The program that opened the chooser: the game's options window or the
// editor's main window.
class BankChooserCaller {
public:
    virtual ~BankChooserCaller() = default;
    // "&Ouvrir" with `name` exactly as typed: make it the active bank. False
    // when the bank could not be loaded.
    virtual bool openChosen(const std::string& name) = 0;
    // "&Nouveau" made the bank `bankName` (its media folder exists): open it.
    // False when it could not be loaded.
    virtual bool createChosen(const std::string& bankName) {
        (void)bankName;
        return false;
    }
    // Whether the chooser offers "&Nouveau" (the editor only).
    virtual bool offersNewBank() const { return false; }
};

// What the chooser's buttons do, without the window. Each handler returns
// true when the chooser closes.
class BankChooser {
public:
    BankChooser(BankChooserCaller& caller, Dialogs& dialogs, std::string programTitle,
                std::filesystem::path programFolder = ".");

    // "&Ouvrir" with the text of the name box.
    bool openSelected(const std::string& text1);
    // "&Nouveau"; `listed` holds the names shown in the file list.
    bool createNewBank(const std::vector<std::string>& listed);

private:
    BankChooserCaller& m_caller;
    Dialogs& m_dialogs;
    std::string m_title;
    std::filesystem::path m_folder;
};

}  // namespace vornel
