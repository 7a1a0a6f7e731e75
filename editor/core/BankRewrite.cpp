#include "BankRewrite.h"

#include <algorithm>
#include <system_error>

#include "BankFiles.h"
#include "QuestionRecord.h"
#include "RecordFile.h"
#include "Text.h"

namespace fs = std::filesystem;

namespace vornel {

namespace {

constexpr std::size_t kRecord = QuestionRecord::kSize;
constexpr std::int64_t kChunk = 4096;  // records per read or write of a delete

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    return a.parent_path() == b.parent_path() &&
           toLowerText(a.filename().string()) == toLowerText(b.filename().string());
}

// The working file to write: `work` as named, after removing any file of
// that name whatever its letter case. When the bank itself has that name,
// a file beside it is used instead, so the bank is never emptied.
fs::path prepareWorkFile(const fs::path& bank, const fs::path& work) {
    fs::path target = work;
    if (sameFile(bank, work)) {
        target = bank;
        target += ".new~";
    }
    std::error_code ec;
    const fs::path existing = findFileNoCase(target);
    fs::remove(existing, ec);
    fs::remove(target, ec);
    return target;
}

void removeQuietly(const fs::path& p) {
    std::error_code ec;
    fs::remove(p, ec);
}

bool copyRange(const RecordFile& in, RecordFile& out, std::int64_t first, std::int64_t last,
               std::int64_t& k, std::vector<std::uint8_t>& buffer) {
    for (std::int64_t n = first; n <= last; n += kChunk) {
        const std::int64_t count = std::min(kChunk, last - n + 1);
        in.readMany(n, count, buffer.data());
        if (!out.writeMany(k, count, buffer.data())) return false;
        k += count;
    }
    return true;
}

}  // namespace

bool deleteRecordThrough(const fs::path& bank, const fs::path& work, std::int64_t skip) {
    RecordFile in;
    if (!in.open(bank, kRecord)) return false;
    const fs::path bankFile = in.path();
    const fs::path workFile = prepareWorkFile(bankFile, work);
    RecordFile out;
    bool ok = out.open(workFile, kRecord);
    if (ok) {
        const std::int64_t total = in.count();
        std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min(kChunk, std::max<std::int64_t>(total, 1))) *
                                         kRecord);
        std::int64_t k = 1;
        ok = copyRange(in, out, 1, std::min(skip - 1, total), k, buffer) &&
             copyRange(in, out, std::max<std::int64_t>(skip + 1, 1), total, k, buffer) &&
             out.writeTail(k - 1, in.tail()) && out.flush();
    }
    out.close();
    in.close();
    if (!ok || !commitFileOver(workFile, bankFile)) {
        removeQuietly(workFile);
        return false;
    }
    return true;
}

std::vector<std::int64_t> themeOrder(const std::vector<std::uint8_t>& themes) {
    std::vector<std::int64_t> order;
    order.reserve(themes.size());
    // One pass to bucket by theme; themes above 8 share the last bucket.
    std::vector<std::int64_t> buckets[10];
    for (std::size_t i = 0; i < themes.size(); ++i)
        buckets[std::min<int>(themes[i], 9)].push_back(static_cast<std::int64_t>(i) + 1);
    for (const auto& b : buckets) order.insert(order.end(), b.begin(), b.end());
    return order;
}

bool reorderThrough(const fs::path& bank, const fs::path& work) {
    RecordFile in;
    if (!in.open(bank, kRecord)) return false;
    const fs::path bankFile = in.path();
    const std::int64_t total = in.count();
    std::vector<std::uint8_t> source(static_cast<std::size_t>(total) * kRecord);
    in.readMany(1, total, source.data());
    const std::vector<std::uint8_t> tail = in.tail();
    in.close();

    std::vector<std::uint8_t> themes(static_cast<std::size_t>(total));
    for (std::int64_t n = 0; n < total; ++n)
        themes[static_cast<std::size_t>(n)] = source[static_cast<std::size_t>(n) * kRecord + QuestionRecord::kTheme];
    const std::vector<std::int64_t> order = themeOrder(themes);
    std::vector<std::uint8_t> sorted(source.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        std::copy_n(&source[static_cast<std::size_t>(order[k] - 1) * kRecord], kRecord, &sorted[k * kRecord]);
    source.clear();
    source.shrink_to_fit();

    const auto writeWhole = [&](const fs::path& file) {
        RecordFile out;
        const bool written = out.open(file, kRecord) && out.writeMany(1, total, sorted.data()) &&
                             out.writeTail(total, tail) && out.flush();
        out.close();
        return written;
    };

    const fs::path workFile = prepareWorkFile(bankFile, work);
    if (!writeWhole(workFile) || !commitFileOver(workFile, bankFile)) {
        removeQuietly(workFile);
        return false;
    }
    // The working file stays beside the bank with the same content; it is
    // scratch space, so a failure here leaves the bank as it is.
    if (!sameFile(bankFile, work)) {
        const fs::path again = prepareWorkFile(bankFile, work);
        RecordFile out;
        if (!out.open(again, kRecord) || !out.writeMany(1, total, sorted.data()) || !out.writeTail(total, tail)) {
            out.close();
            removeQuietly(again);
        }
    }
    return true;
}

}  // namespace vornel
