// "vornelbank print" as a teacher runs it, with no display: two PDF files,
// the same test again with the same seed, and clear errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "PdfText.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using namespace vornel::test;

namespace {

// Ten questions; the answers of question n are "Vrai n", "Faux n a", "Faux n b".
std::string source() {
    std::string s = "thème 0 = Divers\n";
    for (int n = 1; n <= 10; ++n) {
        const std::string i = std::to_string(n);
        s += "Q: Question " + i + " ?\nR1: Vrai " + i + "\nR2: Faux " + i + " a\nR3: Faux " + i +
             " b\nBonne: 1\nExplic: Pourquoi " + i + "\n\n";
    }
    return s;
}

struct ToolRun {
    int status = -1;
    std::string out, err;
};

// Runs the tool in `dir` as on a machine without any display.
ToolRun vornelbank(const fs::path& dir, const std::string& args) {
    const std::string cmd =
        "cd '" + dir.string() +
        "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 60 '" VORNELBANK_PATH "' " + args +
        " >out.txt 2>err.txt < /dev/null";
    const int raw = std::system(cmd.c_str());
    ToolRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const auto out = readAll(dir / "out.txt"), err = readAll(dir / "err.txt");
    r.out.assign(out.begin(), out.end());
    r.err.assign(err.begin(), err.end());
    return r;
}

void writeText(const fs::path& p, const std::string& text) { writeAll(p, {text.begin(), text.end()}); }

}  // namespace

TEST(VornelbankPrint, aSeedPrintsTheSameTestAgain) {
    TempDir dir;
    writeText(dir / "s.txt", source());
    ASSERT_EQ(vornelbank(dir.path(), "build s.txt T.QZB").status, 0);

    const ToolRun first = vornelbank(dir.path(),
                                     "print --questions 6 --shuffle --seed 31 --title 'Contrôle n° 2' "
                                     "T.QZB a.pdf a-key.pdf");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "6 questions, tirage n° 31\u00A0: a.pdf, a-key.pdf\n");
    const ToolRun again = vornelbank(dir.path(),
                                     "print --shuffle --seed 31 --questions 6 --title 'Contrôle n° 2' "
                                     "T.QZB b.pdf b-key.pdf");
    ASSERT_EQ(again.status, 0) << again.err;

    const std::string sheet = pdfText(dir / "a.pdf"), key = pdfText(dir / "a-key.pdf");
    EXPECT_EQ(pdfText(dir / "b.pdf"), sheet);
    EXPECT_EQ(pdfText(dir / "b-key.pdf"), key);
    EXPECT_NE(sheet.find("Contrôle n° 2"), std::string::npos);
    EXPECT_EQ(occurrences(sheet, "Question "), 6u);
    EXPECT_EQ(occurrences(sheet, "☐"), 18u);
    EXPECT_EQ(occurrences(key, "Pourquoi "), 6u);
    EXPECT_EQ(sheet.find("Pourquoi"), std::string::npos);

    const ToolRun other =
        vornelbank(dir.path(), "print --questions 6 --shuffle --seed 32 T.QZB c.pdf c-key.pdf");
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_NE(pdfText(dir / "c-key.pdf"), key) << "another seed, another test";
}

TEST(VornelbankPrint, mistakesAreReportedAndNothingIsCreated) {
    const struct {
        const char* args;
        int status;
        const char* message;
    } cases[] = {
        {"print T.QZB a.pdf", 2, "print attend BANQUE SUJET.pdf CORRIGE.pdf"},
        {"print --columns 3 T.QZB a.pdf b.pdf", 2, "--columns attend 1 ou 2"},
        {"print --questions 0 T.QZB a.pdf b.pdf", 2, "--questions attend"},
        {"print --seed -4 T.QZB a.pdf b.pdf", 2, "--seed attend"},
        {"print --colour T.QZB a.pdf b.pdf", 2, "option inconnue"},
        {"print T.QZB a.pdf ./a.pdf", 2, "deux fichiers différents"},
        {"print ABSENT.QZB a.pdf b.pdf", 1, "fichier introuvable"},
        {"print EMPTY.QZB a.pdf b.pdf", 1, "aucune question à imprimer"},
        {"print T.QZB folder b.pdf", 1, "écriture impossible\u00A0: folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        TempDir dir;
        writeText(dir / "s.txt", source());
        ASSERT_EQ(vornelbank(dir.path(), "build s.txt T.QZB").status, 0);
        writeText(dir / "EMPTY.QZB", "");
        fs::create_directory(dir / "folder");
        const ToolRun r = vornelbank(dir.path(), c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "a.pdf"));
        EXPECT_FALSE(fs::exists(dir / "ABSENT.QZB")) << "a missing bank is not created";
    }
}

TEST(VornelbankPrint, moreQuestionsThanTheBankHasTakesThemAll) {
    TempDir dir;
    writeText(dir / "s.txt", source());
    ASSERT_EQ(vornelbank(dir.path(), "build s.txt T.QZB").status, 0);
    const ToolRun r = vornelbank(dir.path(), "print --questions 25 T.QZB a.pdf b.pdf");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("la banque n'a que 10 question(s) utilisable(s)"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.substr(0, 13), "10 questions,");
}
