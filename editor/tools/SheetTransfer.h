#pragma once
// Choosing sheets of a bank (all, the marked ones, those between two marks)
// and appending copies of them to another bank.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuestionBank.h"

namespace vornel {

// The option buttons `choixopt` of the transfer window, by index.
enum class SheetSelection { All = 0, Marked = 1, BetweenMarks = 2 };

// Calls `use` with the number and record of every sheet of `bank` that the
// selection takes, in record order. Between marks: a range runs from a
// sheet marked exactly 1 to the next one, both included; after a last,
// unpaired mark, up to the end. `use` returns false to stop early.
// Returns the number of sheets passed to `use`.
std::int64_t forEachSelectedSheet(const QuestionBank& bank, SheetSelection selection,
                                  const std::function<bool(std::int64_t, const QuestionRecord&)>& use);

// Appends the selected sheets of `source` to `destination`, each with its
// mark cleared. Returns the number of sheets written; stops at the first
// write that fails (`writeFailed` is then set).
std::int64_t transferSheets(const QuestionBank& source, QuestionBank& destination, SheetSelection selection,
                            bool* writeFailed = nullptr);

// "Transfert de  10 questions effectué vers le fichier AUTRE.QZB".
std::string transferDoneMessage(std::int64_t count, std::string_view destinationName);

// A number with the place of its sign in front: " 12", "-3".
std::string signedNumber(std::int64_t n);

// What a transfer brings along besides the records: a destination that did
// not exist gets a copy of the source's theme names; the media file of
// every sheet copied goes into the destination's media folder when no file
// of that name is there yet (one that is, is never replaced). Returns the
// media names that could not be copied (missing at the source, or the copy
// failed).
std::vector<std::string> copyTransferCompanions(const std::filesystem::path& programFolder,
                                                std::string_view activeName, std::string_view destinationName,
                                                SheetSelection selection, bool destinationIsNew);

// The whole "&OK" to a bank: opens the active bank and the destination,
// both by name in the program folder, copies the sheets and what they need
// (copyTransferCompanions), closes both. The destination is replaced at
// once by a copy of it with the sheets added, or, on any failure, left as
// it was (nothing transferred).
struct TransferOutcome {
    enum class Status { Done, NoDestination, SameBank, CannotOpen, WriteFailed };
    Status status = Status::Done;
    std::int64_t copied = 0;
    std::string message;  // the text to show
    std::string title;    // its title; empty for the program's name
    bool exclamation = false;
    std::vector<std::string> mediaNotCopied;
};
TransferOutcome runTransfer(const std::filesystem::path& programFolder, std::string_view activeName,
                            std::string_view destinationName, SheetSelection selection);

// The destination chooser's "&Ouvrir": nothing when the name box is empty,
// or the name of the active bank, both with the message to show; otherwise
// the destination name (the box trimmed).
struct DestinationChoice {
    std::optional<std::string> name;
    std::string message;
    bool exclamation = false;
};
DestinationChoice chooseDestination(std::string_view nameBox, std::string_view activeName,
                                    const std::filesystem::path& programFolder);

// The destination chooser's "&Nouveau" with the typed answer (nothing when
// the input box was cancelled) and the names of its file list: the name
// rules of a new bank; nothing is created on disk. `name` is answer + ".QZB"
// when accepted; `message` (stop icon, title "Erreur") when refused; both
// empty when there is nothing to do.
struct NewDestination {
    std::optional<std::string> name;
    std::string message;
};
NewDestination newDestination(const std::optional<std::string>& answer,
                              const std::vector<std::string>& listed,
                              const std::filesystem::path& programFolder);

inline constexpr const char* kErrorTitle = "Erreur";

}  // namespace vornel
