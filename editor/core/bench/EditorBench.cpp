// Times the delete of a middle sheet and the reorder by theme on a bank of
// 32,767 questions, against a plain copy of the bank file, and prints the
// ratios. Usage: editorcore_bench [folder] [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "BankRewrite.h"
#include "QuestionRecord.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRecords = 32767;

// Builds the bank in memory and writes it in one call, replacing any file at `path`. Record i
// marks answer i % 3 with -1 and gets theme (i * 7) % 9, so neighbouring records land in different
// themes and the reorder has records to move: i = 0, 1, 2 give themes 0, 7, 5.
void makeBank(const fs::path& path) {
    std::vector<std::uint8_t> bytes;
    // Reserving the whole bank up front means the vector is never reallocated while the kRecords
    // records are appended.
    bytes.reserve(static_cast<std::size_t>(kRecords) * vornel::QuestionRecord::kSize);
    for (int i = 0; i < kRecords; ++i) {
        vornel::QuestionRecord r;
        r.setQuestion("Question numéro " + std::to_string(i + 1) + " ?");
        for (int k = 0; k < 3; ++k) r.setReponse(k, "Réponse " + std::to_string(k));
        r.setBonneReponse(i % 3, -1);
        r.setExplic("Explication");
        r.setTheme(static_cast<std::uint8_t>((i * 7) % 9));
        bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Opens the file again only to fsync it. A file that cannot be opened is skipped without a word,
// and the timed copy then includes no flush.
void syncFile(const fs::path& p) {
    const int fd = ::open(p.c_str(), O_RDWR);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Non-numeric or zero rounds make atoi return 0, and std::max raises that to one round.
    const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "vornel-editor-bench";
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    fs::create_directories(folder);
    const fs::path bank = folder / "BASE.QZB";
    const fs::path copy = folder / "COPY.QZB";

    // Every best starts far above any real timing, so the first round always replaces it. The
    // minimum over all rounds is kept.
    double copyBest = 1e9, copySyncBest = 1e9, deleteBest = 1e9, reorderBest = 1e9;
    for (int round = 0; round < rounds; ++round) {
        // The bank is rebuilt each round because the delete and the reorder below change it.
        makeBank(bank);
        fs::remove(copy);
        auto t0 = Clock::now();
        // The copy is timed twice, each time after removing the old one: plain, and then followed
        // by an fsync. This gives two baselines for the ratios.
        fs::copy_file(bank, copy, fs::copy_options::overwrite_existing);
        auto t1 = Clock::now();
        copyBest = std::min(copyBest, seconds(t0, t1));
        fs::remove(copy);
        t0 = Clock::now();
        fs::copy_file(bank, copy, fs::copy_options::overwrite_existing);
        syncFile(copy);
        t1 = Clock::now();
        copySyncBest = std::min(copySyncBest, seconds(t0, t1));

        t0 = Clock::now();
        // Deletes the middle record, number 16383, through the working file BASE.TMP. The reorder
        // below works through a lower-case working file name.
        const bool deleted = vornel::deleteRecordThrough(bank, folder / "BASE.TMP", kRecords / 2);
        t1 = Clock::now();
        deleteBest = std::min(deleteBest, seconds(t0, t1));

        t0 = Clock::now();
        const bool reordered = vornel::reorderThrough(bank, folder / "base.tmp");
        t1 = Clock::now();
        reorderBest = std::min(reorderBest, seconds(t0, t1));
        // Checked only after both timings. One failure ends the program with status 1 and leaves
        // the folder on disk.
        if (!deleted || !reordered) {
            std::fprintf(stderr, "operation failed\n");
            return 1;
        }
    }
    std::printf("bank of %d questions (%ju bytes), best of %d rounds\n", kRecords,
                static_cast<std::uintmax_t>(kRecords) * vornel::QuestionRecord::kSize, rounds);
    std::printf("plain copy            %8.2f ms\n", copyBest * 1e3);
    std::printf("copy + flush to disk  %8.2f ms\n", copySyncBest * 1e3);
    // Example: a 6 ms delete against a 2 ms plain copy prints a ratio of 3.00, just at the target
    // printed below.
    std::printf("Supprimer (middle)    %8.2f ms   ratio to copy %5.2f   to copy + flush %5.2f\n", deleteBest * 1e3,
                deleteBest / copyBest, deleteBest / copySyncBest);
    std::printf("TriThemes             %8.2f ms   ratio to copy %5.2f   to copy + flush %5.2f\n", reorderBest * 1e3,
                reorderBest / copyBest, reorderBest / copySyncBest);
    std::printf("target: within 3x of the copy for both\n");
    // Removes the whole folder, including one given on the command line.
    fs::remove_all(folder);
    return 0;
}
