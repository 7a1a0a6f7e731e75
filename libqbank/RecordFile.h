#pragma once
// A file of fixed-length records numbered from 1: record n starts at byte
// (n - 1) * length. Opening creates a missing file empty and never truncates.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Text.h"

namespace vornel {

class RecordFile {
public:
    RecordFile() = default;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    ~RecordFile();

    // Opens `path` (an existing file whatever its letter case) for reading
    // and writing; false when it cannot be opened or created.
    bool open(const std::filesystem::path& path, std::size_t recordLength);
    void close();
    bool isOpen() const { return m_fd >= 0; }

    std::uint64_t byteLength() const;
    // Whole records only; bytes after the last whole record are left alone.
    std::int64_t count() const;
    // Reads record n into dest[0 .. recordLength). Bytes beyond the end of
    // the file read as zero; the file is never extended by a read.
    void read(std::int64_t n, std::uint8_t* dest) const;
    // Reads record n only when it is a whole record of the file; otherwise
    // dest is all zero. Runs of consecutive records (a pass over the file)
    // are read ahead in blocks; any write or out-of-order read drops the
    // block, so a single read always goes to the file.
    void readWhole(std::int64_t n, std::uint8_t* dest) const;
    // Writes record n; false on a failed or short write.
    bool write(std::int64_t n, const std::uint8_t* src);
    // The same for `count` consecutive records from n, in one call (whole-
    // file passes: delete, reorder).
    void readMany(std::int64_t n, std::int64_t count, std::uint8_t* dest) const;
    bool writeMany(std::int64_t n, std::int64_t count, const std::uint8_t* src);
    // The bytes after the last whole record (a damaged file's tail), and
    // writing such bytes just after record `afterRecord`. Rewrites of a
    // file carry them over so that nothing read is lost.
    std::vector<std::uint8_t> tail() const;
    bool writeTail(std::int64_t afterRecord, const std::vector<std::uint8_t>& bytes);
    bool flush();
    const std::filesystem::path& path() const { return m_path; }
    std::size_t recordLength() const { return m_length; }

private:
    int m_fd = -1;
    std::size_t m_length = 0;
    std::filesystem::path m_path;
    // Read-ahead of a pass: records [m_aheadFirst, m_aheadFirst + m_aheadCount).
    mutable std::vector<std::uint8_t> m_ahead;
    mutable std::int64_t m_aheadFirst = 0, m_aheadCount = 0, m_lastRead = 0;
    void dropReadAhead() const { m_aheadCount = 0; m_lastRead = 0; }
};

}  // namespace vornel
