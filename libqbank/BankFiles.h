#pragma once
// Names of a bank's companions and file-system helpers shared by both programs.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace vornel {

// The default bank and the working file of the program folder.
inline constexpr const char* kDefaultBank = "BASE.QZB";
inline constexpr const char* kWorkingFile = "BASE.TMP";

// The bank name trimmed and without its last four characters (the dot and
// the extension): "BASE.QZB" -> "BASE". Names of four characters or fewer
// are kept whole.
std::string companionStem(std::string_view bankFileName);
// The media folder's name: "BASE.QZB" -> "BASE".
std::string mediaFolderName(std::string_view bankFileName);

// `path` itself when it exists; otherwise an entry of its folder whose name
// equals its file name without regard to letter case; otherwise `path`
// unchanged (a new file gets the name as written).
std::filesystem::path findFileNoCase(const std::filesystem::path& path);

// Joins a stored media name to its folder. Empty when the name would reach
// outside the folder (a path separator, "..", an absolute path).
std::filesystem::path mediaFilePath(const std::filesystem::path& mediaFolder, std::string_view name);
bool isPlainFileName(std::string_view name);

// A regular file, links followed: the only kind of file the programs read.
// A folder, a FIFO or a device is not one (a FIFO would block its reader).
bool isRegularFile(const std::filesystem::path& path);

// The first bytes of a file read by name, without ever waiting: the file is
// opened without blocking and read only when it is a regular file.
struct FileRead {
    enum class Status { Read, Missing, NotAFile, Unreadable };
    Status status = Status::Missing;
    std::string bytes;       // the first `limit` bytes (Read only)
    bool truncated = false;  // the file holds more than `limit` bytes
    bool ok() const { return status == Status::Read; }
};
FileRead readFileStart(const std::filesystem::path& path,
                       std::size_t limit = std::numeric_limits<std::size_t>::max());

// Writes a new content for `target` safely: `write` fills a temporary file
// beside it, which is flushed to disk and then renamed over `target`.
// When `write` or any step fails, `target` is left as it was and the
// temporary file is removed. Returns true on success.
bool replaceFileSafely(const std::filesystem::path& target,
                       const std::function<bool(const std::filesystem::path& temp)>& write);
// Flushes `source` to disk, then renames it over `target` (atomic on one
// file system). False, with `target` untouched, on failure.
bool commitFileOver(const std::filesystem::path& source, const std::filesystem::path& target);
// Copies `source` over `target` through a temporary file and a rename.
bool copyFileSafely(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace vornel
