// One writer at a time for a bank, and the bank and its catalogue put in
// place together even when the process dies in the middle.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "BankLock.h"
#include "QuestionBank.h"
#include "TempDir.h"

using namespace vornel;
using vornel::test::TempDir;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

TEST(BankLock, aSecondWriterIsRefusedWithTheHolderNamed_untilTheFirstIsDone) {
    TempDir dir;
    const fs::path bank = dir / "BASE.QZB";
    std::string refusal;
    {
        auto first = BankLock::take(bank, "import", refusal);
        ASSERT_TRUE(first);
        EXPECT_TRUE(fs::exists(BankLock::lockPath(bank)));

        // Another process: flock() locks belong to the open file, so a
        // second take in this process would be refused too, but the child
        // shows what another program sees.
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        if (child == 0) {
            std::string why;
            const bool refused = !BankLock::take(bank, "build", why);
            const std::string expected = "(import, processus " + std::to_string(getppid()) + ")";
            const char verdict =
                refused && why.find(expected) != std::string::npos &&
                        why.find("BASE.QZB est en cours d\u2019écriture par") != std::string::npos
                    ? 'y'
                    : 'n';
            (void)!write(pipeFds[1], &verdict, 1);
            _exit(0);
        }
        char verdict = 0;
        ASSERT_EQ(read(pipeFds[0], &verdict, 1), 1);
        waitpid(child, nullptr, 0);
        close(pipeFds[0]);
        close(pipeFds[1]);
        EXPECT_EQ(verdict, 'y');

        EXPECT_FALSE(BankLock::take(bank, "build", refusal));
        EXPECT_NE(refusal.find("import, processus " + std::to_string(getpid())), std::string::npos)
            << refusal;
    }
    EXPECT_FALSE(fs::exists(BankLock::lockPath(bank)));  // nothing left beside the bank
    EXPECT_TRUE(BankLock::take(bank, "build", refusal));
}

namespace {

int g_stopAt = -1;
void stopAt(int step) {
    if (step == g_stopAt) _exit(3);  // as a kill would
}

}  // namespace

// The commit is stopped at each of its steps in a child process; the next
// open of the bank finds the bank and its catalogue both old or both new,
// and no file of the commit left over.
TEST(BankCommit, stoppedAtAnyStep_theNextOpenSeesBothOldOrBothNew) {
    struct Case {
        int step;
        bool isNew;
    };
    // 0: new files flushed, no journal yet; 1: journal written; 2: bank in
    // place; 3: catalogue in place, journal not yet removed.
    const Case cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {-1, true}};
    for (const auto& c : cases) {
        TempDir dir;
        const fs::path bank = dir / "BASE.QZB", catalogue = dir / "BASE.prm";
        const Bytes oldBank(803, 'o'), oldCatalogue(339, 'o'), newBank(2 * 803, 'n'), newCatalogue(339, 'n');
        test::writeAll(bank, oldBank);
        test::writeAll(catalogue, oldCatalogue);
        const pid_t child = fork();
        if (child == 0) {
            g_stopAt = c.step;
            setCommitStepHook(stopAt);
            bool committed = false;
            {
                std::string refusal;
                auto lock = BankLock::take(bank, "import", refusal);
                if (!lock) _exit(1);
                test::writeAll(asidePath(bank), newBank);
                test::writeAll(asidePath(catalogue), newCatalogue);
                committed = commitBankFiles(bank, {bank, catalogue});
            }
            _exit(committed ? 0 : 2);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.step < 0 ? 0 : 3) << c.step;

        EXPECT_TRUE(openBank(bank)) << c.step;  // a reader's open finishes or undoes the commit
        EXPECT_EQ(test::readAll(bank), c.isNew ? newBank : oldBank) << "step " << c.step;
        EXPECT_EQ(test::readAll(catalogue), c.isNew ? newCatalogue : oldCatalogue) << "step " << c.step;
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(dir.path())) left.push_back(e.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"BASE.QZB", "BASE.prm"})) << "step " << c.step;
    }
}

TEST(BankCommit, anAsideThatCannotBeFlushedChangesNothing) {
    TempDir dir;
    const fs::path bank = dir / "BASE.QZB", catalogue = dir / "BASE.prm";
    test::writeAll(bank, Bytes(803, 'o'));
    test::writeAll(catalogue, Bytes(339, 'o'));
    test::writeAll(asidePath(bank), Bytes(803, 'n'));  // the catalogue's aside is missing
    std::string refusal;
    auto lock = BankLock::take(bank, "import", refusal);
    ASSERT_TRUE(lock);
    test::writeAll(asidePath(bank), Bytes(803, 'n'));
    EXPECT_FALSE(commitBankFiles(bank, {bank, catalogue}));
    EXPECT_EQ(test::readAll(bank), Bytes(803, 'o'));
    EXPECT_FALSE(fs::exists(asidePath(bank)));
}

// A bank name that is a link leading nowhere: opening it makes no file at
// the link's target.
TEST(BankFiles, aLinkLeadingNowhereIsNotMadeIntoAFile) {
    TempDir dir;
    fs::create_directory(dir / "ailleurs");
    fs::create_symlink(dir / "ailleurs" / "rien.QZB", dir / "BASE.QZB");
    EXPECT_FALSE(openBank(dir / "BASE.QZB"));
    EXPECT_FALSE(fs::exists(dir / "ailleurs" / "rien.QZB"));
    EXPECT_TRUE(openBank(dir / "NEUVE.QZB"));  // a missing bank is still made
    EXPECT_TRUE(fs::is_regular_file(dir / "NEUVE.QZB"));
}
