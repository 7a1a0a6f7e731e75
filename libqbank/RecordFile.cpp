/*
 * Implements RecordFile over a POSIX file descriptor, with record n at byte offset (n - 1) *
 * length. Opening resolves the name's letter case, creates a missing file, falls back to
 * read-only, and rejects anything that is not a regular file. Reads loop over pread and zero-fill
 * whatever the file lacks, while writes loop over pwrite. readWhole keeps one read-ahead block for
 * sequential passes; every write, writeTail and close drops it so that later reads see the file.
 */
#include "RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

#include "BankFiles.h"

namespace vornel {

namespace {
// Reads up to `size` bytes at `offset`; returns how many were read.
std::size_t readAt(int fd, std::uint8_t* dest, std::size_t size, off_t offset) {
    // pread may return fewer bytes than asked, so the loop continues from where it stopped. EINTR
    // retries, while end of file (0) or another error ends early. The caller gets the count, which
    // may be short: for example, 900 bytes asked at offset 803 of a 1000-byte file gives 197.
    std::size_t done = 0;
    while (done < size) {
        const ssize_t r = ::pread(fd, dest + done, size - done, offset + static_cast<off_t>(done));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        done += static_cast<std::size_t>(r);
    }
    return done;
}

// A short write is continued. An error or a zero-byte write reports failure, possibly after part
// of the data was written.
bool writeAt(int fd, const std::uint8_t* src, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t r = ::pwrite(fd, src + done, size - done, offset + static_cast<off_t>(done));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        done += static_cast<std::size_t>(r);
    }
    return true;
}
}  // namespace

// The source's descriptor is set to -1 so that only one object ever closes it. The new object
// starts with no read-ahead block.
RecordFile::RecordFile(RecordFile&& other) noexcept
    : m_fd(other.m_fd), m_length(other.m_length), m_path(std::move(other.m_path)) {
    other.m_fd = -1;
}

// The self-move check matters because close() would otherwise release the descriptor about to be
// taken over.
RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_length = other.m_length;
        m_path = std::move(other.m_path);
        other.m_fd = -1;
    }
    return *this;
}

RecordFile::~RecordFile() { close(); }

bool RecordFile::open(const std::filesystem::path& path, std::size_t recordLength) {
    close();
    m_path = findFileNoCase(path);
    m_length = recordLength;
    // Opened without blocking (a FIFO would wait for a peer), then kept only
    // when it is a regular file.
    m_fd = ::open(m_path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    // Only ENOENT leads to creation. Other errors, such as a permission refusal, go straight to
    // the read-only attempt.
    if (m_fd < 0 && errno == ENOENT) {
        // A missing file is made here, never at the end of a link that
        // leads nowhere (O_EXCL does not follow it).
        m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0644);
    }
    // Also reached when creating the file failed, or when O_RDWR was refused, for example on a
    // folder.
    if (m_fd < 0) {
        // A read-only file can still be read.
        m_fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    if (m_fd >= 0) {
        struct stat st {};
        // fstat checks the opened object itself. A folder or FIFO that got this far is closed and
        // refused here.
        if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(m_fd);
            m_fd = -1;
        } else {
            ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
        }
    }
    // On failure m_fd stays -1, so every later read yields zeros and every write returns false.
    return m_fd >= 0;
}

// Can be called repeatedly; m_fd is reset so that a second call closes nothing.
void RecordFile::close() {
    dropReadAhead();
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

// Asked of the descriptor on each call, so it follows writes made through this object. Returns 0
// when closed or when fstat fails.
std::uint64_t RecordFile::byteLength() const {
    if (m_fd < 0) return 0;
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

// Integer division drops a partial tail: 2000 bytes with length 803 gives 2. A length of 0 gives 0
// instead of dividing by zero.
std::int64_t RecordFile::count() const {
    return m_length == 0 ? 0 : static_cast<std::int64_t>(byteLength() / m_length);
}

void RecordFile::read(std::int64_t n, std::uint8_t* dest) const { readMany(n, 1, dest); }

// The whole destination is zeroed first, so bytes pread does not deliver stay zero. For example,
// record 2 of a 1000-byte file gets 197 bytes from the file and 606 zeros. A count below 1 leaves
// dest untouched.
void RecordFile::readMany(std::int64_t n, std::int64_t count, std::uint8_t* dest) const {
    if (count < 1) return;
    const std::size_t total = m_length * static_cast<std::size_t>(count);
    std::memset(dest, 0, total);
    if (m_fd < 0 || n < 1) return;
    const off_t offset = static_cast<off_t>((n - 1) * static_cast<std::int64_t>(m_length));
    readAt(m_fd, dest, total, offset);
}

void RecordFile::readWhole(std::int64_t n, std::uint8_t* dest) const {
    if (m_fd < 0 || n < 1) {
        std::memset(dest, 0, m_length);
        return;
    }
    // m_lastRead of 0 means there was no earlier read, since records start at 1. Thus the first
    // read of a pass goes to the file directly, and the block starts at the second one.
    const bool continuing = m_lastRead != 0 && n == m_lastRead + 1;
    m_lastRead = n;
    // A record already in the block is copied without touching the file.
    if (n >= m_aheadFirst && n < m_aheadFirst + m_aheadCount) {
        std::memcpy(dest, m_ahead.data() + (n - m_aheadFirst) * m_length, m_length);
        return;
    }
    // A miss drops the old block before anything else is read.
    m_aheadCount = 0;
    std::uint8_t* target = dest;
    std::size_t want = m_length;
    if (continuing) {
        // A pass: read a block of records ahead, starting at n.
        constexpr std::size_t kBlockBytes = 256 * 1024;
        // With length 803 the block holds 256 KiB / 803 = 326 records (261,778 bytes). The max
        // keeps at least one record when a record is longer than 256 KiB.
        m_ahead.resize(std::max<std::size_t>(1, kBlockBytes / m_length) * m_length);
        target = m_ahead.data();
        want = m_ahead.size();
    }
    const off_t offset = static_cast<off_t>((n - 1) * static_cast<std::int64_t>(m_length));
    const std::size_t done = readAt(m_fd, target, want, offset);
    // This covers both paths. Without a whole record dest is zeroed, and the block stays empty
    // because m_aheadCount is already 0.
    if (done < m_length) {
        std::memset(dest, 0, m_length);  // past the end, or a partial tail
        return;
    }
    // Only whole records enter the block: done / length drops a partial tail, so a later hit never
    // serves a partial record.
    if (continuing) {
        m_aheadFirst = n;
        m_aheadCount = static_cast<std::int64_t>(done / m_length);
        std::memcpy(dest, m_ahead.data(), m_length);
    }
}

bool RecordFile::write(std::int64_t n, const std::uint8_t* src) { return writeMany(n, 1, src); }

// The block is dropped before writing, so a later readWhole cannot return data older than this
// write. A count of 0 writes nothing and returns true. Writing past the end extends the file, and
// any gap reads as zero.
bool RecordFile::writeMany(std::int64_t n, std::int64_t count, const std::uint8_t* src) {
    dropReadAhead();
    if (m_fd < 0 || n < 1 || count < 0) return false;
    const std::size_t total = m_length * static_cast<std::size_t>(count);
    const off_t offset = static_cast<off_t>((n - 1) * static_cast<std::int64_t>(m_length));
    return writeAt(m_fd, src, total, offset);
}

std::vector<std::uint8_t> RecordFile::tail() const {
    // Example: 2000 bytes with length 803 gives whole = 1606 and a 394-byte tail. With length 0,
    // count() is 0, so the whole file is the tail.
    const std::uint64_t whole = static_cast<std::uint64_t>(count()) * m_length;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(byteLength() - whole));
    const std::size_t done = readAt(m_fd, bytes.data(), bytes.size(), static_cast<off_t>(whole));
    // Shrinks to what was actually read, in case the read came back short.
    bytes.resize(done);
    return bytes;
}

bool RecordFile::writeTail(std::int64_t afterRecord, const std::vector<std::uint8_t>& bytes) {
    dropReadAhead();
    if (m_fd < 0 || afterRecord < 0) return false;
    // The bytes go right after record afterRecord; 0 writes them at the start of the file.
    const off_t offset = static_cast<off_t>(afterRecord * static_cast<std::int64_t>(m_length));
    return writeAt(m_fd, bytes.data(), bytes.size(), offset);
}

// False when the file is closed or fsync fails.
bool RecordFile::flush() { return m_fd >= 0 && ::fsync(m_fd) == 0; }

}  // namespace vornel
