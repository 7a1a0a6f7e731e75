#pragma once
// A question bank: a file of 803-byte question records numbered from 1.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "QuestionRecord.h"
#include "RecordFile.h"

namespace vornel {

// The largest record number: record numbers are signed 16-bit.
constexpr std::int64_t kMaxRecords = 32767;

struct QuestionBank {
    RecordFile file;
};

// Opens a bank for reading and writing; a missing file is created empty and
// an existing file is never truncated. Returns null when the file can be
// neither opened nor created (a folder, no permission...).
std::unique_ptr<QuestionBank> openBank(const std::filesystem::path& path);
// Whole records; a tail shorter than a record is not counted (and not lost).
std::int64_t recordCount(const QuestionBank& bank);
// Record n (from 1); past the end, the all-zero record, without extending.
QuestionRecord readRecord(const QuestionBank& bank, std::int64_t n);
// Writes record n; recordCount + 1 appends. False when the write failed.
bool writeRecord(QuestionBank& bank, std::int64_t n, const QuestionRecord& record);
void closeBank(QuestionBank& bank);

// Counts the records of each theme 0..8; a record whose theme is above 8 is
// counted in `others`.
struct ThemeCounts {
    std::int64_t perTheme[9] = {};
    std::int64_t others = 0;
    std::int64_t total = 0;
};
ThemeCounts countThemes(const QuestionBank& bank);

}  // namespace vornel
