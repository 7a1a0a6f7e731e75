// The bank tool as a user runs it: a file argument that is a folder, a FIFO
// or unreadable gives an error and leaves every bank and catalogue as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "KillTrials.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using namespace vornel::test;

namespace {

const char* kSource = "thème 0 = Divers\nQ: Un ?\nR1: a\nR2: b\nR3: c\nBonne: 1\nExplic: x\n";

struct ToolRun {
    int status = -1;
    std::string err;
};

// Runs the tool in `dir`; a run that waits (on a FIFO) is stopped after a
// while and reported as status 124.
ToolRun vornelbank(const fs::path& dir, const std::string& args) {
    const std::string cmd = "cd '" + dir.string() + "' && timeout 20 '" VORNELBANK_PATH "' " + args +
                            " >out.txt 2>err.txt < /dev/null";
    const int raw = std::system(cmd.c_str());
    ToolRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const auto bytes = readAll(dir / "err.txt");
    r.err.assign(bytes.begin(), bytes.end());
    return r;
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

TEST(VornelbankCommandLine, badFileArgumentsFailAndChangeNothing) {
    struct Case {
        const char* what;
        std::string args;  // BAD stands for the bad file
        std::string badName;
    };
    const Case cases[] = {
        {"dump", "dump BAD", "BAD"},
        {"export", "export BAD", "BAD"},
        {"check", "check BAD", "BAD"},
        {"build source", "build BAD V.QZB", "BAD"},
        {"build second source", "build s.txt BAD V.QZB", "BAD"},
        {"build target", "build s.txt BAD.QZB", "BAD.QZB"},
        {"build catalogue", "build s.txt V.QZB", "V.prm"},
    };
    for (const auto& c : cases) {
        for (NotAFile kind : kNotAFileKinds) {
            SCOPED_TRACE(std::string(c.what) + " with a " + kindName(kind));
            TempDir dir;
            writeAll(dir / "s.txt", bytesOf(kSource));
            ASSERT_EQ(vornelbank(dir.path(), "build s.txt V.QZB").status, 0);
            if (c.badName == "V.prm") fs::remove(dir / "V.prm");
            const auto bank = readAll(dir / "V.QZB");
            const auto catalogue = readAll(dir / "V.prm");
            makeNotAFile(dir / c.badName, kind);
            const ToolRun r = vornelbank(dir.path(), c.args);
            EXPECT_EQ(r.status, 1) << r.err;
            const bool unreadable = kind == NotAFile::LinkLoop && c.badName != "V.prm" && c.badName != "BAD.QZB";
            EXPECT_NE(r.err.find(unreadable ? "lecture impossible" : "n'est pas un fichier"), std::string::npos)
                << r.err;
            EXPECT_EQ(r.err.find("introuvable"), std::string::npos) << r.err;
            EXPECT_EQ(readAll(dir / "V.QZB"), bank);
            if (c.badName != "V.prm") {
                EXPECT_EQ(readAll(dir / "V.prm"), catalogue);
            }
            EXPECT_FALSE(fs::exists(dir / "V.QZB.new~"));
            EXPECT_FALSE(fs::exists(dir / "V.prm.new~"));
        }
    }
}

TEST(VornelbankCommandLine, missingFilesAreNamedSoAndASoundBuildSucceeds) {
    TempDir dir;
    writeAll(dir / "s.txt", bytesOf(kSource));
    const ToolRun missing = vornelbank(dir.path(), "build absent.txt V.QZB");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("fichier introuvable\u00A0: absent.txt"), std::string::npos) << missing.err;
    EXPECT_FALSE(fs::exists(dir / "V.QZB"));
    EXPECT_EQ(vornelbank(dir.path(), "build s.txt V.QZB").status, 0);
    EXPECT_EQ(fs::file_size(dir / "V.QZB"), 803u);
    EXPECT_EQ(fs::file_size(dir / "V.prm"), 339u);
}

// `build` and `import` killed at random moments: the bank and its catalogue
// are each the old or the new one.
TEST(VornelbankCommandLine, killedRewritesLeaveTheBankOldOrNew) {
    TempDir dir;
    std::string source = "thème 0 = Nouveau\n", gift = "$CATEGORY: Importées\n\n";
    for (int i = 1; i <= 8000; ++i) {
        source += "Q: Question " + std::to_string(i) + " ?\nR1: a\nR2: b\nR3: c\nBonne: 2\nExplic: x\n";
        gift += "Question " + std::to_string(i) + " ? {~a =b ~c}\n\n";
    }
    writeAll(dir / "s.txt", bytesOf(source));
    writeAll(dir / "q.gift", bytesOf(gift));
    writeAll(dir / "old.txt", bytesOf(kSource));
    ASSERT_EQ(vornelbank(dir.path(), "build old.txt V.QZB").status, 0);
    const auto oldBank = readAll(dir / "V.QZB");
    const auto oldCatalogue = readAll(dir / "V.prm");
    const std::string s = (dir / "s.txt").string(), q = (dir / "q.gift").string(), v = (dir / "V.QZB").string();
    const auto restore = [&] {
        writeAll(dir / "V.QZB", oldBank);
        writeAll(dir / "V.prm", oldCatalogue);
    };
    const KillOperation operations[] = {
        {"build", restore,
         [&] {
             execl(VORNELBANK_PATH, "vornelbank", "build", s.c_str(), v.c_str(), nullptr);
             _exit(127);
         },
         {dir / "V.QZB", dir / "V.prm"}},
        {"import", restore,
         [&] {
             execl(VORNELBANK_PATH, "vornelbank", "import", q.c_str(), v.c_str(), nullptr);
             _exit(127);
         },
         {dir / "V.QZB", dir / "V.prm"}},
    };
    for (const auto& operation : operations) {
        const KillReport report = killTrials(operation, killTrialCount(40), 7);
        for (const auto& fault : report.faults) ADD_FAILURE() << operation.name << ": " << fault;
        EXPECT_GT(report.oldSeen, 0) << operation.name;
        EXPECT_GT(report.newSeen, 0) << operation.name;
        std::printf("%s: %d kills, %d old, %d new\n", operation.name.c_str(), report.trials, report.oldSeen,
                    report.newSeen);
    }
}

TEST(VornelbankCommandLine, helpPrintsTheUsageAndLimits) {
    TempDir dir;
    for (const char* option : {"--help", "-h"}) {
        EXPECT_EQ(vornelbank(dir.path(), option).status, 0) << option;
        const auto out = readAll(dir / "out.txt");
        const std::string text(out.begin(), out.end());
        EXPECT_EQ(text.rfind("usage\u00A0:", 0), 0u) << text;
        EXPECT_NE(text.find("163 caractères"), std::string::npos);
    }
    EXPECT_EQ(vornelbank(dir.path(), "--couleur").status, 2);
}

TEST(VornelbankCommandLine, checkTakesATwoAnswerQuestion) {
    TempDir dir;
    writeAll(dir / "s.txt", bytesOf("thème 0 = Divers\nQ: Vu ?\nR1: Vrai\nR2: Faux\nR3:\nBonne: 2\n"));
    ASSERT_EQ(vornelbank(dir.path(), "build s.txt V.QZB").status, 0) << readAll(dir / "err.txt").size();
    EXPECT_EQ(vornelbank(dir.path(), "check V.QZB").status, 0);
    writeAll(dir / "s.txt", bytesOf("thème 0 = Divers\nQ: Vu ?\nR1: Vrai\nR2: Faux\nR3:\nBonne: 3\n"));
    ASSERT_EQ(vornelbank(dir.path(), "build s.txt V.QZB").status, 0);
    EXPECT_EQ(vornelbank(dir.path(), "check V.QZB").status, 1);
    const auto out = readAll(dir / "out.txt");
    EXPECT_EQ(std::string(out.begin(), out.end()), "question 1\u00A0: la bonne réponse (3) est vide\n");
}

TEST(VornelbankCommandLine, helpIsNoError) {
    TempDir dir;
    for (const char* args : {"--help", "-h", "aide"}) {
        EXPECT_EQ(vornelbank(dir.path(), args).status, 0) << args;
        const auto out = readAll(dir.path() / "out.txt");
        EXPECT_NE(std::string(out.begin(), out.end()).find("vornelbank lint-textes"), std::string::npos) << args;
    }
    EXPECT_EQ(vornelbank(dir.path(), "--aide-inconnue").status, 2);
}
