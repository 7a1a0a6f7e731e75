// Times a whole-bank pass through readRecord (counting per theme) against a
// plain sequential read of the same file, on a bank of 32,767 questions.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "QuestionBank.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int main() {
    const fs::path dir = fs::temp_directory_path() / "vornel-bench-records";
    fs::create_directories(dir);
    const fs::path file = dir / "BIG.QZB";
    // Removed first so that openBank builds a fresh bank.
    fs::remove(file);
    {
        // The scope closes the bank before any timing starts.
        auto bank = vornel::openBank(file);
        vornel::QuestionRecord r;
        r.setQuestion("Une question assez longue pour remplir une partie du champ ?");
        for (std::int64_t n = 1; n <= vornel::kMaxRecords; ++n) {
            // n % 9 spreads the records over themes 0..8.
            r.setTheme(static_cast<std::uint8_t>(n % 9));
            vornel::writeRecord(*bank, n, r);
        }
    }
    const int rounds = 5;
    double best_pass = 1e9, best_plain = 1e9;
    std::int64_t sink = 0;
    for (int round = 0; round < rounds; ++round) {
        auto t0 = Clock::now();
        {
            // The timed pass includes opening the bank.
            auto bank = vornel::openBank(file);
            const auto counts = vornel::countThemes(*bank);
            // sink keeps the counts in use, so the timed work is not discarded; it is printed at
            // the end.
            sink += counts.perTheme[3];
        }
        auto t1 = Clock::now();
        {
            std::ifstream in(file, std::ios::binary);
            std::vector<char> buf(vornel::QuestionRecord::kSize);
            std::int64_t counts[256] = {};
            // read fails on the first short chunk, so a partial tail is not counted.
            while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())))
                ++counts[static_cast<unsigned char>(buf[vornel::QuestionRecord::kTheme])];
            sink += counts[3];
        }
        auto t2 = Clock::now();
        // The best of the rounds is kept, to lessen the effect of other load.
        best_pass = std::min(best_pass, std::chrono::duration<double, std::milli>(t1 - t0).count());
        best_plain = std::min(best_plain, std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    std::printf("records: %lld\n", static_cast<long long>(vornel::kMaxRecords));
    std::printf("readRecord pass: %.2f ms (best of %d)\n", best_pass, rounds);
    std::printf("plain read:      %.2f ms (best of %d)\n", best_plain, rounds);
    std::printf("ratio: %.2f (target: at most 2.00)\n", best_pass / best_plain);
    fs::remove_all(dir);
    std::printf("(theme 3 seen %lld times)\n", static_cast<long long>(sink));
    return 0;
}
