#include "BankLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>  // program_invocation_short_name (GNU)
#include <cstdio>
#include <fstream>
#include <sstream>

#include "BankFiles.h"
#include "ThemeCatalogue.h"

namespace fs = std::filesystem;

namespace vornel {

namespace {

void (*g_stepHook)(int) = nullptr;

void step(int n) {
    if (g_stepHook) g_stepHook(n);
}

fs::path folderOf(const fs::path& p) { return p.has_parent_path() ? p.parent_path() : fs::path("."); }

fs::path withSuffix(const fs::path& p, const char* suffix) {
    fs::path t = p;
    t += suffix;
    return t;
}

fs::path journalPath(const fs::path& bank) { return withSuffix(bank, ".commit~"); }

bool syncFile(const fs::path& p, bool directory) {
    const int fd =
        ::open(p.c_str(), (directory ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool writeAll(int fd, const std::string& s) {
    std::size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The targets a journal names (file names in the bank's folder); empty
// when the journal is missing or not a whole one.
std::vector<fs::path> readJournal(const fs::path& bank) {
    const FileRead r = readFileStart(journalPath(bank), 64 * 1024);
    std::vector<fs::path> targets;
    if (!r.ok()) return targets;
    std::istringstream in(r.bytes);
    std::string line;
    bool whole = false;
    while (std::getline(in, line)) {
        if (line == "fin") {
            whole = true;
            break;
        }
        if (isPlainFileName(line)) targets.push_back(folderOf(bank) / line);
    }
    if (!whole) targets.clear();
    return targets;
}

std::string holderText(int fd) {
    char buffer[256];
    ssize_t n;
    while ((n = ::pread(fd, buffer, sizeof buffer - 1, 0)) < 0 && errno == EINTR) {
    }
    std::string s(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return s;
}

}  // namespace

fs::path BankLock::lockPath(const fs::path& bank) { return withSuffix(bank, ".lock"); }

fs::path asidePath(const fs::path& target) { return withSuffix(target, ".new~"); }

BankLock::BankLock(BankLock&& other) noexcept : m_fd(other.m_fd), m_path(std::move(other.m_path)) {
    other.m_fd = -1;
}

BankLock& BankLock::operator=(BankLock&& other) noexcept {
    if (this != &other) {
        this->~BankLock();
        m_fd = other.m_fd;
        m_path = std::move(other.m_path);
        other.m_fd = -1;
    }
    return *this;
}

BankLock::~BankLock() {
    if (m_fd < 0) return;
    // Removed while still held: a writer that opened this file meanwhile
    // sees that its name now leads elsewhere and opens again.
    ::unlink(m_path.c_str());
    ::close(m_fd);
    m_fd = -1;
}

std::optional<BankLock> BankLock::take(const fs::path& bank, std::string_view action, std::string& refusal) {
    const fs::path path = lockPath(bank);
    const std::string name = bank.filename().string();
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
        if (fd < 0) {
            if (errno == EACCES || errno == EROFS) {
                BankLock unlocked;  // nothing can be replaced in this folder
                return unlocked;
            }
            refusal = "verrou de la banque " + name + " impossible à prendre : " + path.string();
            return std::nullopt;
        }
        struct stat held {
        }, named{};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            refusal = "verrou de la banque " + name + " impossible à prendre : " + path.string();
            return std::nullopt;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const std::string who = holderText(fd);
            ::close(fd);
            refusal = "la banque " + name + " est en cours d\u2019écriture par " +
                      (who.empty() ? std::string("un autre programme") : who) +
                      "\u00a0: réessayez quand il aura fini";
            return std::nullopt;
        }
        if (::lstat(path.c_str(), &named) != 0 || named.st_ino != held.st_ino ||
            named.st_dev != held.st_dev) {
            ::close(fd);  // released and removed by its holder meanwhile
            continue;
        }
        const std::string text = std::string(program_invocation_short_name) + " (" + std::string(action) +
                                 ", processus " + std::to_string(::getpid()) + ")\n";
        if (::ftruncate(fd, 0) != 0 || !writeAll(fd, text)) {
            // The lock is held all the same; only its holder's name is missing.
        }
        BankLock lock;
        lock.m_fd = fd;
        lock.m_path = path;
        recoverBankCommit(bank);
        return lock;
    }
    refusal = "verrou de la banque " + name + " impossible à prendre : " + path.string();
    return std::nullopt;
}

bool commitBankFiles(const fs::path& bank, const std::vector<fs::path>& targets) {
    std::error_code ec;
    const auto undo = [&] {
        for (const auto& t : targets) fs::remove(asidePath(t), ec);
        return false;
    };
    for (const auto& t : targets)
        if (!syncFile(asidePath(t), false)) return undo();
    step(0);
    // The journal is complete before it has its name: it either names every
    // target or does not exist.
    const fs::path journal = journalPath(bank);
    const fs::path journalAside = asidePath(journal);
    std::string text;
    for (const auto& t : targets) text += t.filename().string() + "\n";
    text += "fin\n";
    const int fd = ::open(journalAside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return undo();
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || std::rename(journalAside.c_str(), journal.c_str()) != 0) {
        fs::remove(journalAside, ec);
        return undo();
    }
    syncFile(folderOf(bank), true);
    step(1);
    int n = 1;
    for (const auto& t : targets) {
        // A failed rename here is retried by the next writer.
        std::rename(asidePath(t).c_str(), t.c_str());
        step(++n);
    }
    syncFile(folderOf(bank), true);
    recoverBankCommit(bank);  // finishes a rename that failed, removes the journal
    return true;
}

void recoverBankCommit(const fs::path& bank) {
    std::error_code ec;
    const fs::path journal = journalPath(bank);
    fs::remove(asidePath(journal), ec);
    const std::vector<fs::path> targets = readJournal(bank);
    if (!targets.empty()) {
        bool done = true;
        for (const auto& t : targets) {
            const fs::path aside = asidePath(t);
            if (fs::exists(fs::symlink_status(aside, ec)) && std::rename(aside.c_str(), t.c_str()) != 0)
                done = false;
        }
        if (!done) return;  // the journal stays for the next writer
        syncFile(folderOf(bank), true);
        fs::remove(journal, ec);
        syncFile(folderOf(bank), true);
        return;
    }
    fs::remove(journal, ec);
    // No journal: new files of a commit that never started.
    fs::remove(asidePath(bank), ec);
    const fs::path catalogue = findFileNoCase(folderOf(bank) / catalogueName(bank.filename().string()));
    fs::remove(asidePath(catalogue), ec);
}

void finishInterruptedCommit(const fs::path& bank) {
    // Signs of a writer that stopped midway: its journal, its new bank, its
    // lock file (a lock that nobody holds any more).
    std::error_code ec;
    const auto there = [&](const fs::path& p) { return fs::exists(fs::symlink_status(p, ec)); };
    if (!there(journalPath(bank)) && !there(asidePath(bank)) && !there(BankLock::lockPath(bank))) return;
    std::string refusal;
    BankLock::take(bank, "reprise", refusal);  // recovers, then releases at once
}

FileStamp fileStamp(const fs::path& path) {
    struct stat st {};
    FileStamp stamp;
    if (::stat(path.c_str(), &st) != 0) return stamp;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = static_cast<unsigned long long>(st.st_size);
    stamp.seconds = st.st_mtim.tv_sec;
    stamp.nanoseconds = st.st_mtim.tv_nsec;
    return stamp;
}

void setCommitStepHook(void (*hook)(int)) { g_stepHook = hook; }

}  // namespace vornel
