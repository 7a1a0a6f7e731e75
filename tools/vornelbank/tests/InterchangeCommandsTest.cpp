// The bank tool's import and export commands: exit statuses, the report
// and the messages.
#include <gtest/gtest.h>

#include <sstream>

#include "InterchangeCommands.h"
#include "TempDir.h"

using namespace vornel;
namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

Outcome run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = runInterchangeCommand(args, out, err);
    return {status, out.str(), err.str()};
}

void writeText(const fs::path& p, const std::string& s) {
    test::writeAll(p, std::vector<std::uint8_t>(s.begin(), s.end()));
}

}  // namespace

TEST(BankToolInterchange, importReportsAndExitStatus) {
    test::TempDir dir;
    const std::string bank = (dir / "B.QZB").string();
    writeText(dir / "q.txt",
              "Q1 ?\nA. un\nB. deux\nC. trois\nANSWER: C\n\nQ2 ?\nA. un\nANSWER: A\n\n"
              "Q3 ?\nA. un\nB. deux\nC. trois\nD. quatre\nANSWER: D\n");
    const Outcome ok = run({"import", "--theme", "2", "--author", "JD", (dir / "q.txt").string(), bank});
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(ok.out,
              "2 questions importées, 1 ignorée\u00A0; 1 question marquée à relire dans l'éditeur\n"
              "ligne 7 «\u00A0Q2 ?\u00A0»\u00A0: une seule réponse\u00A0: il en faut 2 ou 3\n"
              "ligne 11 «\u00A0Q3 ?\u00A0»\u00A0: réponses laissées de côté (3 au plus)\u00A0: "
              "«\u00A0trois\u00A0»\n");
    EXPECT_EQ(fs::file_size(bank), 2 * 803u);

    // The same file again: nothing new.
    const Outcome again = run({"import", (dir / "q.txt").string(), bank});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.out.find("ligne 1 «\u00A0Q1 ?\u00A0»\u00A0: déjà dans la banque\n"), std::string::npos)
        << again.out;

    writeText(dir / "vf.gift", "Capitale ? {=Paris}\n");
    const Outcome none = run({"import", "--format", "gift", (dir / "vf.gift").string(), bank});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out.rfind("0 question importée, 1 ignorée\n", 0), 0u);

    writeText(dir / "bad.gift", "Q {=a ~b ~c\n");
    const Outcome bad = run({"import", (dir / "bad.gift").string(), bank});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("ligne 1, colonne 3\u00A0: accolade «\u00A0{\u00A0» jamais fermée\u00A0; la banque n'a "
                           "pas été modifiée"),
              std::string::npos)
        << bad.err;
    EXPECT_EQ(fs::file_size(bank), 2 * 803u);
}

TEST(BankToolInterchange, nineThemesTakenNamesTheThemeOption) {
    test::TempDir dir;
    const std::string bank = (dir / "B.QZB").string();
    std::string gift;
    for (int i = 0; i < 10; ++i)
        gift += "$CATEGORY: C" + std::to_string(i) + "\n\nQ" + std::to_string(i) + " {=a ~b ~c}\n\n";
    writeText(dir / "q.gift", gift);
    const Outcome r = run({"import", (dir / "q.gift").string(), bank});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("les neuf thèmes sont pris\u00A0: «\u00A0C9\u00A0» va dans le thème 0\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.err.find("--theme N"), std::string::npos) << r.err;
}

TEST(BankToolInterchange, usageErrorsGiveStatus2AndOtherCommandsAreLeftAlone) {
    const std::vector<std::vector<std::string>> usage = {
        {"import", "seul.gift"},
        {"import", "--format", "pdf", "a.gift", "B.QZB"},
        {"import", "--theme", "9", "a.gift", "B.QZB"},
        {"import", "--theme", "x", "a.gift", "B.QZB"},
        {"import", "--author", "ABCDEF", "a.gift", "B.QZB"},
        {"import", "--couleur", "a.gift", "B.QZB"},
        {"import", "a.gift", "B.QZB", "--format"},
        {"export", "--format", "gift"},
        {"export", "--format", "gift", "B.QZB", "out", "en trop"},
        {"export", "--format", "gift", "--theme", "1", "B.QZB"},
    };
    for (const auto& args : usage) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2) << args[1];
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_EQ(run({"export", "B.QZB"}).status, -1);  // the readable source, as before
    EXPECT_EQ(run({"dump", "B.QZB"}).status, -1);
}

TEST(BankToolInterchange, exportToStandardOutputOrAFile) {
    test::TempDir dir;
    const std::string bank = (dir / "B.QZB").string();
    writeText(dir / "q.csv", "Question;Réponse 1;Réponse 2;Réponse 3;Bonne réponse;Thème\nQ;a;b;c;2;Arts\n");
    ASSERT_EQ(run({"import", (dir / "q.csv").string(), bank}).status, 0);
    const Outcome out = run({"export", "--format", "aiken", bank});
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.out, "Q\nA. a\nB. b\nC. c\nANSWER: B\n\n");
    const Outcome file = run({"export", "--format", "gift", bank, (dir / "o.gift").string()});
    EXPECT_EQ(file.status, 0);
    EXPECT_TRUE(file.out.empty());
    const auto bytes = test::readAll(dir / "o.gift");
    EXPECT_NE(std::string(bytes.begin(), bytes.end())
                  .find("$CATEGORY: $course$/top/Arts\n\nQ {\n\t~a\n\t=b\n\t~c\n}\n"),
              std::string::npos);
    // What the format cannot carry is said, the file still written.
    writeText(dir / "c.csv",
              "Question;Réponse 1;Réponse 2;Réponse 3;Bonne réponse;Explication;Thème\n"
              "R;a;b;c;1;Parce que.;Arts\nVu ?;Vrai;Faux;;2;;Sciences\n");
    ASSERT_EQ(run({"import", (dir / "c.csv").string(), bank}).status, 0);
    const Outcome lossy = run({"export", "--format", "aiken", bank, (dir / "o.txt").string()});
    EXPECT_EQ(lossy.status, 0);
    EXPECT_EQ(lossy.err, "vornelbank\u00A0: 1 commentaire et 2 noms de thèmes ne passent pas en Aiken\n");
    const auto aiken = test::readAll(dir / "o.txt");
    EXPECT_NE(std::string(aiken.begin(), aiken.end()).find("Vu ?\nA. Vrai\nB. Faux\nANSWER: B\n"),
              std::string::npos);
    const Outcome missing = run({"export", "--format", "csv", (dir / "ABSENTE.QZB").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("banque introuvable"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "ABSENTE.QZB"));
}
