#include "Preparation.h"

#include <system_error>
#include <vector>

#include "BankFiles.h"
#include "GameOptions.h"
#include "QuestionBank.h"
#include "Text.h"

namespace fs = std::filesystem;

namespace vornel {
namespace {
constexpr std::int64_t kChunk = 2048;  // records read in one call
constexpr std::size_t kRec = QuestionRecord::kSize;

// The records of the bank, grouped as the selection orders them.
struct Groups {
    std::array<std::vector<std::uint8_t>, 9> theme;
    std::vector<std::uint8_t> all;
};

void readEligible(const fs::path& bankPath, const ThemeSelection& sel, Groups& g) {
    const auto bank = openBank(bankPath);
    if (!bank) return;
    const std::int64_t n = recordCount(*bank);
    if (sel.kind == ThemeSelection::Kind::All) {
        g.all.resize(static_cast<std::size_t>(n) * kRec);
        for (std::int64_t r = 1; r <= n; r += kChunk)
            bank->file.readMany(r, std::min(kChunk, n - r + 1), g.all.data() + (r - 1) * kRec);
        return;
    }
    std::array<bool, 9> wanted{};
    if (sel.kind == ThemeSelection::Kind::Personal) wanted = sel.chosen;
    else if (sel.theme >= 0 && sel.theme <= 8) wanted[static_cast<std::size_t>(sel.theme)] = true;
    std::vector<std::uint8_t> chunk(static_cast<std::size_t>(kChunk) * kRec);
    for (std::int64_t r = 1; r <= n; r += kChunk) {
        const std::int64_t count = std::min(kChunk, n - r + 1);
        bank->file.readMany(r, count, chunk.data());
        for (std::int64_t i = 0; i < count; ++i) {
            const std::uint8_t* rec = chunk.data() + i * kRec;
            const std::uint8_t t = rec[QuestionRecord::kTheme];
            if (t <= 8 && wanted[t]) g.theme[t].insert(g.theme[t].end(), rec, rec + kRec);
        }
    }
}

bool append(QuestionBank& work, std::int64_t& written, const std::vector<std::uint8_t>& records) {
    const auto count = static_cast<std::int64_t>(records.size() / kRec);
    if (count == 0) return true;
    if (!work.file.writeMany(written + 1, count, records.data())) return false;
    written += count;
    return true;
}
}  // namespace

std::optional<std::int64_t> copyEligibleQuestions(const fs::path& bank, const fs::path& workingFile,
                                                  const ThemeSelection& selection) {
    if (selection.kind == ThemeSelection::Kind::None) return -1;
    // Everything is read before the working file is replaced, so that a
    // bank which is the working file itself is read whole first.
    Groups groups;
    readEligible(bank, selection, groups);

    std::error_code ec;
    fs::remove(findFileNoCase(workingFile), ec);
    const auto work = openBank(workingFile);
    if (!work) return std::nullopt;
    std::int64_t written = 0;
    bool ok = append(*work, written, groups.all);
    for (const auto& g : groups.theme) ok = ok && append(*work, written, g);
    closeBank(*work);
    if (!ok) {
        fs::remove(findFileNoCase(workingFile), ec);
        return std::nullopt;
    }
    return written;
}

bool isResetWord(std::string_view firstName) { return toUpperText(trimSpaces(firstName)) == kResetWord; }

std::string playerNameFor(std::string_view typed) {
    std::string name = toUpperText(trimSpaces(typed));
    for (std::size_t n = charCount(name); n < 10; ++n) name += ' ';
    return name;
}

}  // namespace vornel
