#include "ProgramFolder.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "BankFiles.h"

namespace vornel {

namespace fs = std::filesystem;

namespace {

constexpr const char* kOptionsFileName = "options.prm";
// The first start's copy is built under this name followed by the process
// number, beside the folder it becomes.
constexpr const char* kFirstCopyPrefix = ".vornel-nouveau-";
// A delivered file added on a later start is written under its own name
// followed by this, then renamed.
constexpr const char* kPartSuffix = ".vornel-part";

bool isDirectory(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// `relative` below `root`, each part found whatever its letter case; parts
// that do not exist are kept as written.
fs::path findBelowNoCase(const fs::path& root, const fs::path& relative) {
    fs::path here = root;
    for (const auto& part : relative) here = findFileNoCase(here / part);
    return here;
}

// The files and folders of the delivered data, relative to it, in a fixed
// order. False, with `ec` set, when the folder cannot be read whole.
bool listDelivered(const fs::path& delivered, std::vector<fs::path>& folders, std::vector<fs::path>& files,
                   std::error_code& ec) {
    fs::recursive_directory_iterator it(delivered, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path relative = it->path().lexically_relative(delivered);
        if (it->is_directory(ec))
            folders.push_back(relative);
        else if (!ec && it->is_regular_file(ec) && relative != kDeliveryListFile)
            files.push_back(relative);
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    return !ec;
}

// The names in the delivery list; nothing when it is missing. False when
// it is there but no regular file (a folder, a FIFO, which would block its
// reader) or cannot be read: then nobody knows what the user removed.
bool readDeliveryList(const fs::path& folder, std::set<std::string>& names) {
    const FileRead list = readFileStart(folder / kDeliveryListFile, 16 * 1024 * 1024);
    if (list.status == FileRead::Status::Missing) return true;
    if (!list.ok() || list.truncated) return false;
    std::istringstream in(list.bytes);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') names.insert(line);
    return true;
}

bool writeDeliveryList(const fs::path& file, const std::set<std::string>& names) {
    std::ofstream out(file, std::ios::trunc);
    out << "# Fichiers livrés avec Vornel déjà copiés dans ce dossier, un par ligne.\n";
    for (const auto& name : names) out << name << '\n';
    out.close();
    return bool(out);
}

std::string missingData(const fs::path& delivered) {
    return "Les données de Vornel sont introuvables :\n" + delivered.string() + "\n\nRéinstallez le programme.";
}

std::string damagedData(const fs::path& delivered, const std::string& reason) {
    return "Les données de Vornel sont incomplètes ou illisibles :\n" + delivered.string() + "\n\n" + reason +
           "\nRéinstallez le programme.";
}

std::string cannotCreate(const fs::path& folder, const std::error_code& ec) {
    return "Vornel ne peut pas créer son dossier de travail :\n" + folder.string() + "\n\n" + frenchErrorText(ec);
}

std::string copyFailed(const fs::path& folder, const std::error_code& ec) {
    return "Vornel n'a pas pu copier ses données dans le dossier :\n" + folder.string() + "\n\n" +
           frenchErrorText(ec) + "\nRien n'a été gardé de cette copie : relancez le programme une fois le problème réglé.";
}

// Removes first-start copies left by starts that were interrupted (their
// process no longer runs).
void removeAbandonedCopies(const fs::path& parent) {
    std::error_code ec;
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kFirstCopyPrefix, 0) != 0) continue;
        const std::string number = name.substr(std::char_traits<char>::length(kFirstCopyPrefix));
        // Only the number of a process that could run (another name is not ours).
        long pid = 0;
        const auto [last, error] = std::from_chars(number.data(), number.data() + number.size(), pid);
        if (number.empty() || error != std::errc() || last != number.data() + number.size() || pid <= 0 ||
            pid != long(pid_t(pid)))
            continue;
        if (pid == long(getpid()) || kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
    }
}

// Builds the user's folder as a whole copy of the delivered data. Empty on
// success, otherwise the message for the user.
std::string makeFirstCopy(const fs::path& delivered, const fs::path& user, const FileCopier& copy) {
    std::vector<fs::path> folders, files;
    std::error_code ec;
    if (!listDelivered(delivered, folders, files, ec)) return damagedData(delivered, frenchErrorText(ec));

    const fs::path parent = user.parent_path();
    fs::create_directories(parent, ec);
    if (ec) return cannotCreate(user, ec);
    removeAbandonedCopies(parent);
    const fs::path temp = parent / (kFirstCopyPrefix + std::to_string(getpid()));
    fs::remove_all(temp, ec);
    if (!fs::create_directory(temp, ec)) return cannotCreate(user, ec ? ec : std::make_error_code(std::errc::file_exists));

    auto fail = [&](std::string message) {
        std::error_code ignored;
        fs::remove_all(temp, ignored);
        return message;
    };
    for (const auto& folder : folders)
        if (fs::create_directory(temp / folder, ec); ec) return fail(copyFailed(user, ec));
    std::set<std::string> copied;
    for (const auto& file : files) {
        copy(delivered / file, temp / file, ec);
        if (ec) {
            // An unreadable delivered file is the installation's fault, not the user's disk.
            const bool readable = std::ifstream(delivered / file, std::ios::binary).good();
            return fail(readable ? copyFailed(user, ec) : damagedData(delivered, frenchErrorText(ec)));
        }
        copied.insert(file.generic_string());
    }
    if (!writeDeliveryList(temp / kDeliveryListFile, copied))
        return fail(copyFailed(user, std::make_error_code(std::errc::io_error)));

    fs::rename(temp, user, ec);
    if (ec) {
        // Another start of the programs may have finished its copy first.
        fail({});
        if (isDirectory(user)) return {};
        return cannotCreate(user, ec);
    }
    return {};
}

// Adds the delivered files never copied before. Empty on success, otherwise
// a warning: the folder stays usable.
std::string addNewDelivered(const fs::path& delivered, const fs::path& user, const FileCopier& copy) {
    std::vector<fs::path> folders, files;
    std::error_code ec;
    if (!listDelivered(delivered, folders, files, ec)) return {};
    std::set<std::string> known;
    if (!readDeliveryList(user, known)) return {};  // nothing brought back that the user removed
    bool changed = false;
    std::string warning;
    for (const auto& file : files) {
        const std::string key = file.generic_string();
        if (known.count(key)) continue;
        const fs::path target = findBelowNoCase(user, file);
        if (!present(target)) {
            // The user's own file of that name is never replaced.
            fs::path part = target;
            part += kPartSuffix;
            fs::create_directories(target.parent_path(), ec);
            // A leftover (or planted) part file goes, a link as a link: the
            // copy makes a new file and never writes where a link leads.
            if (!ec) fs::remove(part, ec);
            if (!ec) copy(delivered / file, part, ec);
            if (!ec) fs::rename(part, target, ec);
            if (ec) {
                std::error_code ignored;
                fs::remove(part, ignored);
                warning = "Vornel n'a pas pu ajouter le fichier « " + key + " » à son dossier de travail :\n" +
                          user.string() + "\n\n" + frenchErrorText(ec);
                break;
            }
        }
        known.insert(key);
        changed = true;
    }
    if (changed)
        replaceFileSafely(user / kDeliveryListFile,
                          [&](const fs::path& temp) { return writeDeliveryList(temp, known); });
    return warning;
}

}  // namespace

bool isProgramFolder(const fs::path& folder) {
    if (folder.empty() || !isDirectory(folder)) return false;
    for (const char* name : {kOptionsFileName, kDefaultBank}) {
        std::error_code ec;
        if (fs::is_regular_file(findFileNoCase(folder / name), ec)) return true;
    }
    return false;
}

fs::path userProgramFolder(const FolderPlaces& places) {
    if (places.dataHome && fs::path(*places.dataHome).is_absolute())
        return (fs::path(*places.dataHome) / "vornel").lexically_normal();
    if (places.home && !places.home->empty())
        return (fs::path(*places.home) / ".local" / "share" / "vornel").lexically_normal();
    return {};
}

void copyRegularFile(const fs::path& from, const fs::path& to, std::error_code& ec) {
    // A new file only (created exclusively: an existing name, a link
    // included, is an error).
    fs::copy_file(from, to, fs::copy_options::none, ec);
    // The copy is the user's to change, whatever the installed file allows.
    if (!ec) fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
}

FolderChoice chooseProgramFolder(const FolderPlaces& places, const FileCopier& copy) {
    FolderChoice choice;
    if (isProgramFolder(places.executableFolder)) {
        choice.folder = places.executableFolder;
        choice.portable = true;
        return choice;
    }
    const fs::path user = userProgramFolder(places);
    if (user.empty()) {
        choice.error =
            "Vornel ne sait pas où ranger ses fichiers : le dossier personnel de l'utilisateur est inconnu "
            "(la variable HOME n'est pas définie).";
        return choice;
    }
    if (present(user) && !isDirectory(user)) {
        choice.error = cannotCreate(user, std::make_error_code(std::errc::file_exists));
        return choice;
    }
    const bool deliveredWhole = isProgramFolder(places.deliveredFolder);
    const auto deliveredProblem = [&] {
        return isDirectory(places.deliveredFolder)
                   ? damagedData(places.deliveredFolder,
                                 "Il n'y a ni « options.prm » ni « " + std::string(kDefaultBank) + " ».")
                   : missingData(places.deliveredFolder);
    };
    if (!isDirectory(user)) {
        if (!deliveredWhole) {
            choice.error = deliveredProblem();
            return choice;
        }
        choice.error = makeFirstCopy(places.deliveredFolder, user, copy);
        if (!choice.error.empty()) return choice;
    } else {
        if (isDirectory(places.deliveredFolder))
            choice.warning = addNewDelivered(places.deliveredFolder, user, copy);
        // A folder that holds nothing to start from, and no delivered data
        // to fill it.
        if (!deliveredWhole && !isProgramFolder(user)) {
            choice.error = deliveredProblem();
            choice.warning.clear();
            return choice;
        }
    }
    choice.folder = user;
    return choice;
}

std::string frenchErrorText(const std::error_code& ec) {
    if (ec == std::errc::no_space_on_device || ec.value() == EDQUOT) return "Le disque est plein.";
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        return "L'accès est refusé.";
    if (ec == std::errc::read_only_file_system) return "Le disque est en lecture seule.";
    if (ec == std::errc::not_a_directory || ec == std::errc::file_exists) return "Un fichier porte déjà ce nom.";
    if (ec == std::errc::no_such_file_or_directory) return "Le fichier ou le dossier n'existe pas.";
    if (ec == std::errc::io_error) return "Erreur de lecture ou d'écriture sur le disque.";
    return "Erreur du système : " + ec.message() + ".";
}

}  // namespace vornel
