// The bank tool beside other writers of the same bank, and the exit status
// telling the truth about what was written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BankLock.h"
#include "QuestionBank.h"
#include "TempDir.h"
#include "ThemeCatalogue.h"

namespace fs = std::filesystem;
using namespace vornel;
using namespace vornel::test;

namespace {

struct ToolRun {
    int status = -1;
    std::string out, err;
};

std::string text(const fs::path& p) {
    const auto bytes = readAll(p);
    return {bytes.begin(), bytes.end()};
}

void writeText(const fs::path& p, const std::string& s) { writeAll(p, {s.begin(), s.end()}); }

// Runs the tool in `dir`, its standard output to `output` (a file of `dir`
// when relative).
ToolRun vornelbank(const fs::path& dir, const std::string& args, const std::string& output = "out.txt") {
    const std::string cmd = "cd '" + dir.string() + "' && timeout 60 '" VORNELBANK_PATH "' " + args + " >" +
                            output + " 2>err.txt < /dev/null";
    const int raw = std::system(cmd.c_str());
    ToolRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (output == "out.txt") r.out = text(dir / "out.txt");
    r.err = text(dir / "err.txt");
    return r;
}

std::string gift(const std::string& tag, int count) {
    std::string g = "$CATEGORY: $course$/top/Thème " + tag + "\n\n";
    for (int i = 1; i <= count; ++i) g += tag + " " + std::to_string(i) + " ? {=a ~b ~c}\n\n";
    return g;
}

std::int64_t questionsOf(const fs::path& bank, const std::string& tag) {
    auto b = openBank(bank);
    std::int64_t n = 0;
    for (std::int64_t i = 1; b && i <= recordCount(*b); ++i)
        if (readRecord(*b, i).question().rfind(tag + " ", 0) == 0) ++n;
    return n;
}

}  // namespace

// While another program holds the bank's lock, import and build are refused
// with its name and change nothing; once it is gone they run.
TEST(BankWriters, aBankBeingWrittenIsRefusedWithItsWriterNamed) {
    TempDir dir;
    writeText(dir / "a.gift", gift("A", 3));
    writeText(dir / "s.txt", "thème 0 = Divers\nQ: Un ?\nR1: a\nR2: b\nR3: c\nBonne: 1\nExplic: x\n");
    ASSERT_EQ(vornelbank(dir.path(), "build s.txt V.QZB").status, 0);
    const auto bank = readAll(dir / "V.QZB");
    const auto catalogue = readAll(dir / "V.prm");
    {
        std::string refusal;
        const auto held = BankLock::take(dir / "V.QZB", "transfert", refusal);
        ASSERT_TRUE(held);
        for (const std::string args : {"import a.gift V.QZB", "build s.txt V.QZB"}) {
            const ToolRun r = vornelbank(dir.path(), args);
            EXPECT_EQ(r.status, 1) << args;
            EXPECT_NE(r.err.find("la banque V.QZB est en cours d\u2019écriture par"), std::string::npos)
                << r.err;
            EXPECT_NE(r.err.find("(transfert, processus " + std::to_string(getpid()) + ")"),
                      std::string::npos)
                << r.err;
            EXPECT_EQ(readAll(dir / "V.QZB"), bank) << args;
            EXPECT_EQ(readAll(dir / "V.prm"), catalogue) << args;
        }
    }
    EXPECT_EQ(vornelbank(dir.path(), "import a.gift V.QZB").status, 0);
    EXPECT_EQ(questionsOf(dir / "V.QZB", "A"), 3);
}

// Two imports started together: each one that says it imported has its
// questions in the bank, and one refused says so; whatever the order the
// system gives them.
TEST(BankWriters, twoImportsAtOnceLoseNothingTheyReport) {
    TempDir dir;
    writeText(dir / "a.gift", gift("A", 3000));
    writeText(dir / "b.gift", gift("B", 3000));
    for (int round = 0; round < 4; ++round) {
        fs::remove(dir / "V.QZB");
        fs::remove(dir / "V.prm");
        pid_t pids[2];
        const char* files[2] = {"a.gift", "b.gift"};
        for (int k = 0; k < 2; ++k) {
            pids[k] = fork();
            if (pids[k] == 0) {
                const std::string err = (dir / (std::string("err") + char('0' + k) + ".txt")).string();
                const std::string out = (dir / (std::string("out") + char('0' + k) + ".txt")).string();
                if (!freopen(err.c_str(), "w", stderr) || !freopen(out.c_str(), "w", stdout)) _exit(126);
                if (chdir(dir.path().c_str()) != 0) _exit(126);
                execl(VORNELBANK_PATH, "vornelbank", "import", files[k], "V.QZB", nullptr);
                _exit(127);
            }
        }
        int statuses[2];
        for (int k = 0; k < 2; ++k) {
            int raw = 0;
            waitpid(pids[k], &raw, 0);
            ASSERT_TRUE(WIFEXITED(raw));
            statuses[k] = WEXITSTATUS(raw);
        }
        const std::string tags[2] = {"A", "B"};
        for (int k = 0; k < 2; ++k) {
            const std::string err = text(dir / (std::string("err") + char('0' + k) + ".txt"));
            const std::string out = text(dir / (std::string("out") + char('0' + k) + ".txt"));
            if (statuses[k] == 0) {
                EXPECT_NE(out.find("3000 questions importées"), std::string::npos) << out;
                EXPECT_EQ(questionsOf(dir / "V.QZB", tags[k]), 3000) << "round " << round << " " << tags[k];
            } else {
                EXPECT_EQ(statuses[k], 1);
                EXPECT_NE(err.find("en cours d\u2019écriture"), std::string::npos) << err;
                EXPECT_EQ(questionsOf(dir / "V.QZB", tags[k]), 0) << "round " << round << " " << tags[k];
            }
        }
        EXPECT_TRUE(statuses[0] == 0 || statuses[1] == 0);  // one of them always lands
        // The themes name what the bank holds.
        const ThemeCatalogue c = readCatalogue(dir / "V.prm");
        for (int k = 0; k < 2; ++k)
            if (statuses[k] == 0) {
                bool named = false;
                for (int t = 0; t < ThemeCatalogue::kThemes; ++t)
                    named = named || c.name(t) == "Thème " + tags[k];
                EXPECT_TRUE(named) << tags[k];
            }
    }
}

// A bank that is a link is not replaced by a copy: the import says so and
// the shared bank and the link stay as they were.
TEST(BankWriters, aLinkedBankIsNeitherReplacedNorWrittenThrough) {
    TempDir dir;
    writeText(dir / "a.gift", gift("A", 2));
    fs::create_directory(dir / "partage");
    writeText(dir / "s.txt", "thème 0 = Divers\nQ: Un ?\nR1: a\nR2: b\nR3: c\nBonne: 1\nExplic: x\n");
    ASSERT_EQ(vornelbank(dir.path(), "build s.txt partage/V.QZB").status, 0);
    const auto shared = readAll(dir / "partage" / "V.QZB");
    fs::create_symlink("partage/V.QZB", dir / "V.QZB");
    for (const std::string args : {"import a.gift V.QZB", "build s.txt V.QZB"}) {
        const ToolRun r = vornelbank(dir.path(), args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_NE(r.err.find("lien symbolique"), std::string::npos) << r.err;
        EXPECT_TRUE(fs::is_symlink(dir / "V.QZB")) << args;
        EXPECT_EQ(readAll(dir / "partage" / "V.QZB"), shared) << args;
    }
}

// Output that cannot be written fails the command; an export never takes
// the place of its own bank.
TEST(BankWriters, exportsFailOnAFullOutputAndNeverOverwriteTheBank) {
    TempDir dir;
    writeText(dir / "s.txt", "thème 0 = Divers\nQ: Un ?\nR1: a\nR2: b\nR3: c\nBonne: 1\nExplic: x\n");
    ASSERT_EQ(vornelbank(dir.path(), "build s.txt V.QZB").status, 0);
    const auto bank = readAll(dir / "V.QZB");
    const auto catalogue = readAll(dir / "V.prm");
    for (const std::string args :
         {"export --format csv V.QZB", "export --format gift V.QZB", "export V.QZB", "dump V.QZB"}) {
        const ToolRun r = vornelbank(dir.path(), args, "/dev/full");
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_NE(r.err.find("écriture impossible sur la sortie standard"), std::string::npos)
            << args << r.err;
    }
    for (const std::string args : {"export --format csv V.QZB V.QZB", "export --format csv V.QZB ./V.QZB",
                                   "export --format aiken V.QZB V.prm"}) {
        const ToolRun r = vornelbank(dir.path(), args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("est la banque ou ses thèmes"), std::string::npos) << r.err;
        EXPECT_EQ(readAll(dir / "V.QZB"), bank) << args;
        EXPECT_EQ(readAll(dir / "V.prm"), catalogue) << args;
    }
}
