/*
 * Names and file-system helpers for a bank and its companions: the companion stem of a bank name,
 * a case-insensitive lookup in one folder, media-name checks, non-blocking reads of a file's
 * start, and atomic replacement. replaceFileSafely has `write` fill the target's name plus
 * ".new~", then commitFileOver flushes that file, renames it over the target and flushes the
 * folder.
 */
#include "BankFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "Text.h"

namespace fs = std::filesystem;

namespace vornel {

std::string companionStem(std::string_view bankFileName) {
    const std::string name = trimSpaces(bankFileName);
    const std::size_t n = charCount(name);
    // The name is trimmed first, so " BASE.QZB " counts 8 characters and keeps the first 4,
    // "BASE"; a name such as ".QZB" stays whole.
    if (n <= 4) return name;
    return leftChars(name, n - 4);
}

std::string mediaFolderName(std::string_view bankFileName) { return companionStem(bankFileName); }

namespace {
bool equalNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && toLowerText(a) == toLowerText(b);
}

bool syncPath(const fs::path& p, bool directory) {
    // A folder's fsync is what makes a rename inside it durable; false when the open or the fsync
    // fails.
    const int fd = ::open(p.c_str(), (directory ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

fs::path folderOf(const fs::path& p) {
    return p.has_parent_path() ? p.parent_path() : fs::path(".");
}
}  // namespace

fs::path findFileNoCase(const fs::path& path) {
    std::error_code ec;
    if (fs::exists(path, ec)) return path;
    const std::string wanted = path.filename().string();
    if (wanted.empty()) return path;
    for (fs::directory_iterator it(folderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The first match in directory order wins, keeping the folder as written and the entry's
        // spelling, so "media/photo.jpg" can become "media/Photo.JPG".
        if (equalNoCase(name, wanted)) return path.has_parent_path() ? path.parent_path() / name : fs::path(name);
    }
    return path;
}

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // A control character (a NUL above all, which would end the name early
    // at the system) makes no name Vornel writes.
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return false;
    // A separator or ".." anywhere refuses the name, so "a..b" and "/x" are refused too.
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

fs::path mediaFilePath(const fs::path& mediaFolder, std::string_view name) {
    const std::string n = trimSpaces(name);
    if (!isPlainFileName(n)) return {};
    return findFileNoCase(mediaFolder / n);
}

bool isRegularFile(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileRead readFileStart(const fs::path& path, std::size_t limit) {
    FileRead r;
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOENT or ENOTDIR means nothing is there; any other open error, such as no permission,
        // is Unreadable.
        r.status = errno == ENOENT || errno == ENOTDIR ? FileRead::Status::Missing : FileRead::Status::Unreadable;
        return r;
    }
    struct stat st {};
    const bool statted = ::fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        r.status = statted ? FileRead::Status::NotAFile : FileRead::Status::Unreadable;
        ::close(fd);
        return r;
    }
    r.status = FileRead::Status::Read;
    char buffer[64 * 1024];
    while (r.bytes.size() < limit) {
        // With a limit of 100000, the reads ask for 65536 then 34464 bytes, so `bytes` never
        // exceeds the limit.
        const std::size_t want = std::min(sizeof buffer, limit - r.bytes.size());
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.status = FileRead::Status::Unreadable;
            // A failed read drops what was read, so a result that is not ok carries no partial
            // bytes.
            r.bytes.clear();
            break;
        }
        if (n == 0) break;
        r.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    if (r.ok() && r.bytes.size() >= limit) {
        char probe;
        ssize_t n;
        // One more byte tells a file of exactly `limit` bytes from a longer one.
        while ((n = ::read(fd, &probe, 1)) < 0 && errno == EINTR) {
        }
        r.truncated = n > 0;
    }
    ::close(fd);
    return r;
}

bool commitFileOver(const fs::path& source, const fs::path& target) {
    // The data reaches disk before the name points at it; the folder flush goes unchecked because
    // the rename has already taken effect.
    if (!syncPath(source, false)) return false;
    if (std::rename(source.c_str(), target.c_str()) != 0) return false;
    syncPath(folderOf(target), true);
    return true;
}

bool replaceFileSafely(const fs::path& target, const std::function<bool(const fs::path&)>& write) {
    fs::path temp = target;
    temp += ".new~";
    std::error_code ec;
    // A temporary file left by an earlier run is removed first; on failure it is removed again and
    // the target is left untouched.
    fs::remove(temp, ec);
    if (!write(temp) || !commitFileOver(temp, target)) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool copyFileSafely(const fs::path& source, const fs::path& target) {
    return replaceFileSafely(target, [&](const fs::path& temp) {
        std::error_code ec;
        return fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec) && !ec;
    });
}

}  // namespace vornel
