#include "Preparation.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "BankFiles.h"
#include "GameOptions.h"
#include "QuestionBank.h"
#include "Text.h"

namespace fs = std::filesystem;

namespace vornel {
namespace {
constexpr std::int64_t kChunk = 512;  // records read in one call
constexpr std::int64_t kFlush = 64;   // records of one theme written in one call
constexpr std::size_t kRec = QuestionRecord::kSize;

// The records of the wanted themes, theme by theme in increasing theme
// order, each theme's records in bank order; a record whose theme is above
// 8 belongs to no theme. The bank is read in small blocks, at most twice:
// the first pass writes the lowest wanted theme's records (they come
// first) and counts the others, which gives where each of them starts; the
// second pass writes those at their places.
std::optional<std::int64_t> copyThemes(const fs::path& bankPath, const fs::path& workingFile,
                                       const std::array<bool, 9>& wanted) {
    // The bank stays open while the working file is replaced, so that a bank
    // which is the working file itself is still read whole.
    const auto bank = openBank(bankPath);
    const std::int64_t n = bank ? recordCount(*bank) : 0;
    std::error_code ec;
    fs::remove(findFileNoCase(workingFile), ec);
    const auto work = openBank(workingFile);
    if (!work) return std::nullopt;

    std::vector<std::uint8_t> chunk(static_cast<std::size_t>(kChunk) * kRec);
    auto eachRecord = [&](auto&& f) {
        for (std::int64_t r = 1; r <= n; r += kChunk) {
            const std::int64_t count = std::min(kChunk, n - r + 1);
            bank->file.readMany(r, count, chunk.data());
            for (std::int64_t i = 0; i < count; ++i) {
                const std::uint8_t* rec = chunk.data() + i * static_cast<std::int64_t>(kRec);
                const std::uint8_t t = rec[QuestionRecord::kTheme];
                if (t <= 8 && wanted[t]) f(t, rec);
            }
        }
    };
    std::array<std::int64_t, 9> next{};  // record number of each theme's next record
    std::array<std::vector<std::uint8_t>, 9> pending;
    bool ok = true;
    auto flush = [&](std::size_t t) {
        const auto count = static_cast<std::int64_t>(pending[t].size() / kRec);
        if (count == 0) return;
        ok = ok && work->file.writeMany(next[t], count, pending[t].data());
        next[t] += count;
        pending[t].clear();
    };
    auto add = [&](std::uint8_t t, const std::uint8_t* rec) {
        pending[t].insert(pending[t].end(), rec, rec + kRec);
        if (pending[t].size() == static_cast<std::size_t>(kFlush) * kRec) flush(t);
    };

    std::size_t first = 0;
    while (first < 9 && !wanted[first]) ++first;
    std::array<std::int64_t, 9> counts{};
    bool others = false;
    if (first < 9) {
        next[first] = 1;
        eachRecord([&](std::uint8_t t, const std::uint8_t* rec) {
            ++counts[t];
            if (t == first) add(t, rec);
            else others = true;
        });
        flush(first);
    }
    std::int64_t total = 0;
    for (std::size_t t = 0; t < 9; ++t) {
        if (t != first) next[t] = total + 1;
        total += counts[t];
    }
    if (others) {
        eachRecord([&](std::uint8_t t, const std::uint8_t* rec) {
            if (t != first) add(t, rec);
        });
        for (std::size_t t = 0; t < 9; ++t) flush(t);
    }
    closeBank(*work);
    if (!ok) {
        fs::remove(findFileNoCase(workingFile), ec);
        return std::nullopt;
    }
    return total;
}

// All the records in bank order: the bank file copied by the system, less
// a partial record at its end.
std::optional<std::int64_t> copyWholeBank(const fs::path& bankPath, const fs::path& workingFile) {
    std::error_code ec;
    const fs::path source = findFileNoCase(bankPath);
    const fs::path target = findFileNoCase(workingFile);
    std::int64_t n = 0;
    if (const auto bank = openBank(source)) {
        n = recordCount(*bank);
        closeBank(*bank);
    }
    const auto bytes = static_cast<std::uintmax_t>(n) * kRec;
    if (n > 0 && fs::exists(target, ec) && fs::equivalent(source, target, ec)) {
        // The working file is the bank itself: it already holds the records.
        fs::resize_file(target, bytes, ec);
        return ec ? std::nullopt : std::optional<std::int64_t>(n);
    }
    fs::remove(target, ec);
    if (n == 0) {
        const auto work = openBank(workingFile);
        return work ? std::optional<std::int64_t>(0) : std::nullopt;
    }
    fs::copy_file(source, workingFile, fs::copy_options::overwrite_existing, ec);
    if (!ec && fs::file_size(workingFile, ec) != bytes) fs::resize_file(workingFile, bytes, ec);
    if (ec) {
        fs::remove(workingFile, ec);
        return std::nullopt;
    }
    return n;
}
}  // namespace

std::optional<std::int64_t> copyEligibleQuestions(const fs::path& bank, const fs::path& workingFile,
                                                  const ThemeSelection& selection) {
    if (selection.kind == ThemeSelection::Kind::None) return -1;
    if (selection.kind == ThemeSelection::Kind::All) return copyWholeBank(bank, workingFile);
    std::array<bool, 9> wanted{};
    if (selection.kind == ThemeSelection::Kind::Personal) wanted = selection.chosen;
    else if (selection.theme >= 0 && selection.theme <= 8) wanted[static_cast<std::size_t>(selection.theme)] = true;
    return copyThemes(bank, workingFile, wanted);
}

bool isResetWord(std::string_view firstName) { return toUpperText(trimSpaces(firstName)) == kResetWord; }

std::string playerNameFor(std::string_view typed) {
    std::string name = toUpperText(trimSpaces(typed));
    for (std::size_t n = charCount(name); n < 10; ++n) name += ' ';
    return name;
}

std::string notEnoughQuestionsText(std::int64_t available, int needed) {
    std::string text = "Il n'y a pas assez de questions dans le fichier avec les options choisies\u00A0: ";
    if (available <= 0)
        text += "aucune question disponible";
    else if (available == 1)
        text += "1 question disponible";
    else
        text += std::to_string(available) + " questions disponibles";
    return text + ", la partie en demande " + std::to_string(needed) + ".";
}

}  // namespace vornel
