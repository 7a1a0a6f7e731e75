#pragma once
// Where the programs work: the folder they read and write, chosen once at
// start before anything is read. No Qt here.
//
// - A program folder beside the executable (it holds "options.prm" or the
//   default bank) is used as it is: the build tree, a folder copied onto a
//   USB stick.
// - Otherwise (an installed program, whose folder is read-only) the programs
//   work in a folder of the user's own, made on the first start as a copy of
//   the delivered data. It is built under a temporary name beside its place
//   and renamed into place when whole, so that an interrupted first start
//   leaves nothing that a later start would take for a whole folder.
// - Later starts never overwrite what the user has. A delivered file that
//   was never copied before (a bank added by a newer version) is added; a
//   file copied once and then deleted by the user stays deleted. The list of
//   what was copied is kept in the folder's file ".livraison".

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

namespace vornel {

inline constexpr const char* kDeliveryListFile = ".livraison";

// True when `folder` holds the options file "options.prm" or the default
// bank, whatever their letter case.
bool isProgramFolder(const std::filesystem::path& folder);

struct FolderPlaces {
    std::filesystem::path executableFolder;  // where the running program is
    std::filesystem::path deliveredFolder;   // the installed data (PREFIX/share/vornel)
    std::optional<std::string> dataHome;     // $XDG_DATA_HOME
    std::optional<std::string> home;         // $HOME
};

// $XDG_DATA_HOME/vornel when that is an absolute path, otherwise
// $HOME/.local/share/vornel; empty when neither is known.
std::filesystem::path userProgramFolder(const FolderPlaces& places);

// Copies one regular file, readable and writable by its owner whatever the
// source allows; the error, if any, in `ec`. Tests put a failing one in
// place to act out a full disk.
using FileCopier =
    std::function<void(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec)>;
void copyRegularFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec);

struct FolderChoice {
    std::filesystem::path folder;  // where to work; empty when the program cannot start
    bool portable = false;         // the executable's own folder
    std::string error;             // why the program cannot start (French, names the folder)
    std::string warning;           // the folder is usable, but a new delivered file could not be added
};

FolderChoice chooseProgramFolder(const FolderPlaces& places, const FileCopier& copy = copyRegularFile);

// A short French sentence for a file-system error ("Le disque est plein.").
std::string frenchErrorText(const std::error_code& ec);

}  // namespace vornel
