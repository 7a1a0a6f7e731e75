// The delete and the reorder never lose the bank: a kill in the middle or a
// failed write leaves it whole, old or new.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "BankRewrite.h"
#include "KillTrials.h"
#include "EditorTestSupport.h"
#include "EditorTexts.h"

using namespace vornel;
using namespace vornel::test;
namespace fs = std::filesystem;

// Record numbers come out grouped by theme 0 to 8, in their original order within a theme, with
// other values last. For {2,0,1,0}: theme 0 gives records 2 and 4, theme 1 gives 3, theme 2 gives
// 1. For {9,8,255,0}: record 4, then 2, then records 1 and 3 with themes 9 and 255.
TEST(EditorBankRewrite, themeOrderGroupsStablyWithOtherValuesLast) {
    EXPECT_EQ(themeOrder({2, 0, 1, 0}), (std::vector<std::int64_t>{2, 4, 3, 1}));
    EXPECT_EQ(themeOrder({9, 8, 255, 0}), (std::vector<std::int64_t>{4, 2, 1, 3}));
    EXPECT_TRUE(themeOrder({}).empty());
}

// QUIZ.QZB differs from quiz.qzb only in case. Deleting record 7 of 3 must leave all three
// questions and create no upper-case file. Deleting record 1 then removes Q1.
TEST(EditorBankRewrite, deleteOfTheOnlyMatchingFileNameAndPastTheEnd) {
    TempDir dir;
    writeBank(dir / "quiz.qzb", themedRecords({0, 1, 2}));
    ASSERT_TRUE(deleteRecordThrough(dir / "QUIZ.QZB", dir / "BASE.TMP", 7));
    EXPECT_EQ(questions(readBank(dir / "quiz.qzb")), (std::vector<std::string>{"Q1", "Q2", "Q3"}));
    EXPECT_FALSE(fs::exists(dir / "QUIZ.QZB"));
    ASSERT_TRUE(deleteRecordThrough(dir / "quiz.qzb", dir / "BASE.TMP", 1));
    EXPECT_EQ(questions(readBank(dir / "quiz.qzb")), (std::vector<std::string>{"Q2", "Q3"}));
}

// The bank's own name is the reorder's working file name. Both rewrites must still keep its
// records: the reorder of themes {1,0} gives Q2, Q1.
TEST(EditorBankRewrite, aBankNamedLikeTheWorkingFileIsNotEmptied) {
    TempDir dir;
    writeBank(dir / "base.tmp", themedRecords({1, 0}));
    ASSERT_TRUE(reorderThrough(dir / "base.tmp", dir / "base.tmp"));
    EXPECT_EQ(questions(readBank(dir / "base.tmp")), (std::vector<std::string>{"Q2", "Q1"}));
    ASSERT_TRUE(deleteRecordThrough(dir / "base.tmp", dir / "BASE.TMP", 1));
    EXPECT_EQ(questions(readBank(dir / "base.tmp")), (std::vector<std::string>{"Q1"}));
}

// Four bytes that make no whole record follow the bank. After deleting record 2 of 3 the size is 2
// * 803 + 4, and both rewrites keep the tail at the end.
TEST(EditorBankRewrite, aDamagedTailIsCarriedOverByDeleteAndReorder) {
    TempDir dir;
    writeBank(dir / "odd.qzb", themedRecords({1, 0, 1}));
    const std::vector<std::uint8_t> tail{'A', 0, 'B', 'C'};
    {
        std::ofstream out(dir / "odd.qzb", std::ios::binary | std::ios::app);
        out.write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
    }
    const auto endOf = [&](const fs::path& p) {
        const auto bytes = readAll(p);
        return std::vector<std::uint8_t>(bytes.end() - static_cast<std::ptrdiff_t>(tail.size()), bytes.end());
    };
    ASSERT_TRUE(deleteRecordThrough(dir / "odd.qzb", dir / "BASE.TMP", 2));
    EXPECT_EQ(fs::file_size(dir / "odd.qzb"), 2 * 803 + tail.size());
    EXPECT_EQ(endOf(dir / "odd.qzb"), tail);
    ASSERT_TRUE(reorderThrough(dir / "odd.qzb", dir / "BASE.TMP"));
    EXPECT_EQ(questions(readBank(dir / "odd.qzb")), (std::vector<std::string>{"Q1", "Q3"}));
    EXPECT_EQ(endOf(dir / "odd.qzb"), tail);
}

namespace {

// The bank is large enough that a rewrite lasts long enough to be killed part-way through.
constexpr int kLarge = 8000;

std::vector<std::uint8_t> largeBank() {
    std::vector<int> themes(kLarge);
    for (int i = 0; i < kLarge; ++i) themes[i] = (i * 7) % 9;
    std::vector<std::uint8_t> bytes;
    for (const auto& r : themedRecords(themes)) bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
    return bytes;
}

// Runs `operation` in a child process and kills it as soon as `killNow`
// says so (or lets it finish when it ends first).
void runAndKill(const std::function<void()>& operation, const std::function<bool()>& killNow) {
    // The child runs the operation and leaves with _exit, skipping the exit handlers it inherited
    // from the test process. The parent polls without blocking, so a child that ends first stops
    // the loop with no kill.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        operation();
        _exit(0);
    }
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (killNow()) {
            // SIGKILL cannot be caught, so the operation gets no chance to clean up. The blocking
            // waitpid then reaps the child.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
    }
}

// Returns 0 while the file is missing, so a kill keyed to its size waits until the working file
// exists and has grown.
std::uintmax_t sizeOf(const fs::path& p) {
    std::error_code ec;
    const auto n = fs::file_size(p, ec);
    return ec ? 0 : n;
}

}  // namespace

TEST(EditorBankRewrite, killedDeleteOrReorderLeavesTheBankOldOrNew) {
    TempDir dir;
    const fs::path bank = dir / "BASE.QZB";
    const auto original = largeBank();
    const std::function<void()> operations[2] = {
        [&] { deleteRecordThrough(bank, dir / "BASE.TMP", kLarge / 2); },
        [&] { reorderThrough(bank, dir / "base.tmp"); }};
    const fs::path workFiles[2] = {dir / "BASE.TMP", dir / "base.tmp"};

    for (int op = 0; op < 2; ++op) {
        // The result without a kill, and how long the operation takes.
        writeAll(bank, original);
        const auto t0 = std::chrono::steady_clock::now();
        operations[op]();
        const auto duration = std::chrono::steady_clock::now() - t0;
        const auto result = readAll(bank);
        // If the operation left the bytes unchanged, old and new could not be told apart.
        ASSERT_NE(result, original);

        int oldSeen = 0;
        // After each kill the bank must equal the original or the unkilled result, byte for byte.
        const auto check = [&](const std::string& when) {
            const auto now = readAll(bank);
            const bool isOld = now == original;
            EXPECT_TRUE(isOld || now == result) << "op " << op << " killed " << when << ": " << now.size() << " bytes";
            oldSeen += isOld;
        };
        // Killed while the working file is being written...
        for (double fraction : {0.05, 0.5, 0.95}) {
            writeAll(bank, original);
            // A working file left by the previous run would otherwise meet the size test at once.
            fs::remove(workFiles[op]);
            runAndKill(operations[op], [&] { return sizeOf(workFiles[op]) >= fraction * original.size(); });
            check("at " + std::to_string(fraction) + " of the working file");
        }
        // ...and at points spread over the whole operation.
        for (double fraction : {0.2, 0.4, 0.6, 0.8, 1.0, 1.2}) {
            writeAll(bank, original);
            const auto start = std::chrono::steady_clock::now();
            runAndKill(operations[op], [&] { return std::chrono::steady_clock::now() - start >= duration * fraction; });
            check("after " + std::to_string(fraction) + " of its duration");
        }
        // At least one kill must land before the replacement, otherwise the old state was never
        // tested.
        EXPECT_GT(oldSeen, 0) << "no kill fell before the replacement";
    }
}

// Kills at random moments of each rewrite of a bank by the editor.
TEST(EditorBankRewrite, killsAtRandomMomentsLeaveTheBankOldOrNew) {
    EditorFixture f;
    const fs::path bank = f.bankFile();
    const auto original = largeBank();
    writeAll(bank, original);
    nameThemes(f.dir / "BASE.prm", {"a", "b"});

    const auto restore = [&] { writeAll(bank, original); };
    // The editor opens the bank anew (a rewrite puts a new file in its
    // place) and changes a sheet.
    const auto sheetChanged = [&] {
        restore();
        f.editor.openAtStart();
        f.s().NumFiche = kLarge / 2;
        f.editor.readSheet();
        f.d().TextQuestion = "Une question modifiée";
    };
    const KillOperation operations[] = {
        {"delete", restore, [&] { deleteRecordThrough(bank, f.dir / "BASE.TMP", kLarge / 2); }, {bank}},
        {"reorder", restore, [&] { reorderThrough(bank, f.dir / "BASE.TMP"); }, {bank}},
        // The sheet's save writes its one record in place.
        {"sheet save", sheetChanged, [&] { f.editor.writeSheet(); }, {bank}},
    };
    // Each operation gets its own seed, so the kill moments differ between operations but repeat
    // from run to run.
    std::uint32_t seed = 1;
    for (const auto& op : operations) {
        const KillReport report = killTrials(op, killTrialCount(40), seed++);
        for (const auto& fault : report.faults) ADD_FAILURE() << fault;
        // Both the old and the new bank must be seen, so that kills landed on both sides of the
        // replacement.
        EXPECT_GT(report.oldSeen, 0) << op.name;
        EXPECT_GT(report.newSeen, 0) << op.name;
        std::printf("%s: %d kills, %d old, %d new\n", op.name.c_str(), report.trials, report.oldSeen, report.newSeen);
    }
}

// A disk that fills up in the middle of writing the working file: the
// process may write no file longer than half the bank.
TEST(EditorBankRewrite, failedWriteKeepsTheBankAndTellsTheUser) {
    EditorFixture f;
    const auto bytes = largeBank();
    writeAll(f.bankFile(), bytes);
    nameThemes(f.dir / "BASE.prm", {"a", "b"});
    f.editor.openAtStart();
    f.dialogs.messages.clear();

    // The file size limit is set in a child process only, so the test process can still write
    // freely.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // With SIGXFSZ ignored, writing past the limit makes the write fail instead of killing the
        // process.
        signal(SIGXFSZ, SIG_IGN);
        // Half the bank is too little room for any working file, so both rewrites must fail.
        rlimit limit{bytes.size() / 2, bytes.size() / 2};
        setrlimit(RLIMIT_FSIZE, &limit);
        f.s().NumFiche = 5;
        f.editor.readSheet();
        f.editor.deleteSheet();  // the question asked first is answered Oui
        // The delete counts as reported when there are two messages, the second being the delete
        // failure, and the count stays kLarge both in the state and in the displayed text.
        const bool deleteReported = f.messageTexts().size() == 2 &&
                                    f.messageTexts()[1] == editortext::kDeleteFailed &&
                                    f.s().NbFiches == kLarge && f.d().TextNbFiche == std::to_string(kLarge);
        f.dialogs.messages.clear();
        f.editor.sortByTheme();
        // After the failed reorder, the failure message must be the only one and the view must
        // have been told to end the program exactly once.
        const bool reorderReported = f.messageTexts() == std::vector<std::string>{editortext::kReorderFailed} &&
                                     f.view.ends == 1;
        _exit(deleteReported && reorderReported ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "messages or state after the failed writes";
    // The parent checks that the bank's bytes are unchanged and that no working file is left
    // behind.
    EXPECT_EQ(readAll(f.bankFile()), bytes);
    EXPECT_FALSE(fs::exists(f.dir / "BASE.TMP"));
}
