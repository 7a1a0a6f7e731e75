#pragma once
// One writer at a time for a bank and its companions (catalogue, media
// folder), and the commit that puts a new bank and a new catalogue in place
// together.
//
// Every program that writes a bank (the editor, import, build, transfer)
// first takes its lock: the lock file "NAME.QZB.lock" beside the bank,
// held with flock() and naming its holder. A second writer is refused with
// a message naming the first. The lock is released (and its file removed)
// when the BankLock goes.
//
// A commit of several files is decided by a journal "NAME.QZB.commit~"
// written beside the bank once every new file is complete, and removed once
// every file is in place. Whoever takes the lock next finishes a commit
// that a kill interrupted after the journal was written, or throws away the
// new files of one interrupted before: the bank and its catalogue change
// together or not at all.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornel {

class BankLock {
public:
    BankLock(BankLock&& other) noexcept;
    BankLock& operator=(BankLock&& other) noexcept;
    BankLock(const BankLock&) = delete;
    BankLock& operator=(const BankLock&) = delete;
    ~BankLock();

    // Takes the lock of `bank` for what this program is doing (`action`:
    // "import"), then finishes or undoes a commit left half done. The lock
    // names its holder: "vornelbank (import, processus 4242)". On refusal,
    // `refusal` says in French who holds it. A folder where no file can be made
    // (read-only) gives an unlocked BankLock: nobody can replace files
    // there, and the writes the caller tries will fail or be in place.
    static std::optional<BankLock> take(const std::filesystem::path& bank, std::string_view action,
                                        std::string& refusal);

    // The lock file of a bank.
    static std::filesystem::path lockPath(const std::filesystem::path& bank);

private:
    BankLock() = default;
    int m_fd = -1;
    std::filesystem::path m_path;
};

// Where the new content of a bank or catalogue is written before the
// commit: "NAME.QZB.new~".
std::filesystem::path asidePath(const std::filesystem::path& target);

// Puts the aside of every target over it, all or none as far as a kill
// goes (see above): each aside is flushed to disk, the journal beside
// `bank` is written, the renames are done, the journal is removed. False
// when a step before the journal fails: nothing changed and the asides are
// removed. Once the journal is written, the commit is finished here or by
// the next writer. The caller holds the bank's lock; every target lies in
// the bank's folder.
bool commitBankFiles(const std::filesystem::path& bank, const std::vector<std::filesystem::path>& targets);

// Finishes or undoes a commit left half done beside `bank` (done by
// BankLock::take; the caller holds the lock).
void recoverBankCommit(const std::filesystem::path& bank);

// When a writer of `bank` stopped midway (a kill), finishes or undoes its
// commit under the lock and removes its lock file (nothing when a writer
// holds the lock: it does so itself).
// openBank calls it, so that every reader sees the bank and its catalogue
// of one moment.
void finishInterruptedCommit(const std::filesystem::path& bank);

// What tells one version of a file from another: the file put in its place
// by another writer (another inode), or rewritten in place (size, time of
// the last change). A missing file has the empty stamp.
struct FileStamp {
    unsigned long long device = 0, inode = 0, size = 0;
    long long seconds = 0, nanoseconds = 0;
    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size && seconds == o.seconds &&
               nanoseconds == o.nanoseconds;
    }
    bool operator!=(const FileStamp& o) const { return !(*this == o); }
};
FileStamp fileStamp(const std::filesystem::path& path);

// For tests: called at each step of a commit (0: the asides are flushed,
// 1: the journal is written, 1 + k: the k-th target is in place), so that
// a test can stop the process there as a kill would.
void setCommitStepHook(void (*hook)(int step));

}  // namespace vornel
