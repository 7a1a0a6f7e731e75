#include "Deck.h"

#include <algorithm>
#include <numeric>
#include <system_error>

#include "BankFiles.h"
#include "GameState.h"
#include "QuestionBank.h"

namespace vornel {

std::vector<std::int64_t> drawRecordNumbers(std::int64_t available, int count, Random& random) {
    // The records not drawn yet, in file order; a drawn one is taken out and
    // the later ones move up one place, as if removed from the file.
    std::vector<std::int64_t> remaining(static_cast<std::size_t>(std::max<std::int64_t>(available, 0)));
    std::iota(remaining.begin(), remaining.end(), std::int64_t{1});
    std::vector<std::int64_t> drawn;
    const auto n = std::min<std::size_t>(remaining.size(), static_cast<std::size_t>(std::max(count, 0)));
    drawn.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const int size = static_cast<int>(remaining.size());
        const int c = std::clamp(random.uniform(1, size), 1, size);
        drawn.push_back(remaining[static_cast<std::size_t>(c - 1)]);
        remaining.erase(remaining.begin() + (c - 1));
    }
    return drawn;
}

std::vector<QuestionRecord> drawDeck(const std::filesystem::path& file, int count, Random& random) {
    std::vector<QuestionRecord> deck(1);  // position 0 is never used
    const auto actual = findFileNoCase(file);
    std::error_code ec;
    if (!std::filesystem::exists(actual, ec)) return deck;
    if (auto bank = openBank(actual)) {
        const auto numbers = drawRecordNumbers(recordCount(*bank), std::min(count, kMaxDeck), random);
        deck.reserve(numbers.size() + 1);
        for (const auto n : numbers) deck.push_back(readRecord(*bank, n));
        closeBank(*bank);
    }
    std::filesystem::remove(actual, ec);
    return deck;
}

}  // namespace vornel
