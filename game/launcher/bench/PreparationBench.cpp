// Times the preparation of a game on a bank of 32,767 questions against a
// plain copy of the bank file: "TOUS LES THEMES" and the personal selection
// of all nine themes.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "Preparation.h"
#include "QuestionBank.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using namespace vornel;

namespace {
double timed(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}
}  // namespace

int main() {
    test::TempDir dir;
    dir.enter();
    {
        // Questions of the nine themes mixed, as a bank being edited is.
        std::vector<std::uint8_t> all(static_cast<std::size_t>(kMaxRecords) * QuestionRecord::kSize);
        for (std::int64_t n = 0; n < kMaxRecords; ++n) {
            QuestionRecord r;
            r.setQuestion("Question " + std::to_string(n + 1));
            r.setTheme(static_cast<std::uint8_t>((n * 7) % 9));
            std::copy(r.bytes.begin(), r.bytes.end(), all.begin() + n * static_cast<std::int64_t>(QuestionRecord::kSize));
        }
        auto bank = openBank("BASE.QZB");
        bank->file.writeMany(1, kMaxRecords, all.data());
        closeBank(*bank);
    }
    // The three operations in turn, many rounds; the best time of each
    // (the machine may be busy with other work between rounds).
    fs::copy_file("BASE.QZB", "COPY.QZB", fs::copy_options::overwrite_existing);  // warm the cache
    std::array<bool, 9> nine;
    nine.fill(true);
    std::int64_t n = 0, m = 0;
    double copy = 1e9, all = 1e9, personal = 1e9;
    for (int round = 0; round < 25; ++round) {
        copy = std::min(copy, timed([] {
            fs::remove("COPY.QZB");
            fs::copy_file("BASE.QZB", "COPY.QZB");
        }));
        all = std::min(all, timed([&] { n = *copyEligibleQuestions("BASE.QZB", "BASE.TMP", ThemeSelection::all()); }));
        personal = std::min(personal, timed([&] {
            m = *copyEligibleQuestions("BASE.QZB", "BASE.TMP", ThemeSelection::personal(nine));
        }));
    }

    std::printf("bank: %lld questions, %.1f MB\n", static_cast<long long>(kMaxRecords),
                static_cast<double>(fs::file_size("BASE.QZB")) / 1e6);
    std::printf("plain copy of the bank file:          %8.2f ms\n", copy);
    std::printf("TOUS LES THEMES (%lld records):       %8.2f ms  ratio %.2f  (target <= 2)\n", static_cast<long long>(n),
                all, all / copy);
    std::printf("personal selection, nine themes (%lld): %8.2f ms  ratio %.2f  (target <= 4)\n",
                static_cast<long long>(m), personal, personal / copy);
    return 0;
}
