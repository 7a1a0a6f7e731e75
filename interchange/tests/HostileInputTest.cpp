// Files made to hurt: entity bombs, line ends of old systems, formulas in
// spreadsheet cells, media names that would name another file, catalogues
// that are no file, and a process killed between the bank and its
// catalogue.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "BankFiles.h"
#include "BankInterchange.h"
#include "BankLock.h"
#include "InterchangeTestSupport.h"
#include "QuestionBank.h"
#include "TempDir.h"

using namespace vornel;
using namespace vornel::interchange;
using namespace vornel::interchange::test;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

const std::string kQuestion =
    "<question type=\"multichoice\"><questiontext format=\"html\"><text>Q &e;</text></questiontext>"
    "<answer fraction=\"100\"><text>a</text></answer><answer fraction=\"0\"><text>b</text></answer>"
    "<answer fraction=\"0\"><text>c</text></answer></question>";

// A bank of one question and a catalogue naming theme 0.
void oldBank(const BankPaths& paths) {
    QuestionRecord r;
    r.setQuestion("Ancienne");
    r.setTheme(0);
    vornel::test::writeAll(paths.bank, Bytes(r.bytes.begin(), r.bytes.end()));
    ThemeCatalogue themes;
    themes.setName(0, "Histoire");
    ASSERT_TRUE(writeCatalogue(paths.catalogue, themes));
}

}  // namespace

// An entity declaration is refused before anything is expanded or fetched.
TEST(HostileInput, moodleEntityDeclarationsAreRefused) {
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [\n<!ENTITY l0 \"lol\">\n";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">\n";
    }
    laughs += "<!ENTITY e \"&l9;\">\n]>\n<quiz>" + kQuestion + "</quiz>\n";
    struct Case {
        std::string xml;
        int line;  // of the first declaration
    };
    const Case cases[] = {
        {laughs, 3},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>\n<quiz>" +
             kQuestion + "</quiz>\n",
         2},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE quiz [<!ENTITY % p \"x\"> <!ENTITY e \"y\">]>\n<quiz>" +
             kQuestion + "</quiz>\n",
         2},
    };
    for (const auto& [xml, line] : cases) {
        try {
            readQuestions(FileFormat::Moodle, xml);
            ADD_FAILURE() << "read: " << xml.substr(0, 80);
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find("déclaration d'entité"), std::string::npos) << e.what();
            EXPECT_EQ(e.line, line) << e.what();
        }
    }
}

// Report lines past line 65535 of a Moodle file name their own line.
TEST(HostileInput, moodleLinesPast65535AreNamedRight) {
    std::string xml =
        "<?xml version=\"1.0\"?>\n<quiz>\n" + std::string(70000, '\n') +
        "<question type=\"truefalse\"><questiontext><text>Vrai ?</text></questiontext></question>"
        "</quiz>\n";
    const Imported in = importText(FileFormat::Moodle, xml);
    EXPECT_EQ(lineAt(in.report, "question 1 ").rfind("question 1 (ligne 70003)", 0), 0u) << in.report.text();
}

// A file whose lines end with a lone carriage return (old Mac systems)
// reads as the same file with line feeds.
TEST(HostileInput, giftLineEndsOfEverySystemGiveTheSameQuestions) {
    const std::string lf =
        "// deux questions\n$CATEGORY: $course$/top/Histoire\n\nQ1 {=A ~B ~C}\n\nQ2 {=D ~E ~F}\n";
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        std::string text;
        for (char c : lf) text += c == '\n' ? end : std::string(1, c);
        const Imported in = importText(FileFormat::Gift, text);
        ASSERT_EQ(in.records.size(), 2u) << in.report.text();
        EXPECT_EQ(in.records[0].question(), "Q1");
        EXPECT_EQ(in.records[1].question(), "Q2");
        EXPECT_EQ(in.records[1].reponse(0), "D");
        EXPECT_EQ(in.catalogue.name(0), "Histoire");
    }
}

// A cell a spreadsheet would run as a formula is written behind an
// apostrophe, and every text reads back as it was.
TEST(HostileInput, csvCellsThatLookLikeFormulasAreNeutralisedAndReadBack) {
    struct Case {
        std::string text;
        bool neutralised;
    };
    const Case cases[] = {{"=HYPERLINK(\"http://x\")", true},
                          {"+cmd", true},
                          {"-2+3", true},
                          {"@SUM(1)", true},
                          {"'=déjà", true},
                          {"''+deux", true},
                          {"L'été", false},
                          {"'simple", false},
                          {"1 = 1", false}};
    for (const auto& c : cases) {
        ExportQuestion q;
        q.text = "Question ?";
        q.answers[0] = c.text;
        q.answers[1] = "b";
        q.answers[2] = "c";
        q.right = 1;
        q.author = "AB";
        const std::string csv = writeQuestions(FileFormat::Csv, {q});
        const std::string row = csv.substr(csv.find("\r\n") + 2);
        const std::string cell = row.substr(row.find(';') + 1);
        EXPECT_EQ(cell.rfind("'" + c.text, 0) == 0 || cell.rfind("\"'", 0) == 0, c.neutralised) << row;
        const Imported back = importText(FileFormat::Csv, csv);
        ASSERT_EQ(back.records.size(), 1u) << back.report.text();
        EXPECT_EQ(back.records[0].reponse(0), c.text);
    }
}

// "%00" in a media reference would end the name early and pick up another
// file beside the import file: such a name is no file name.
TEST(HostileInput, aMediaNameWithANulTakesNoFile) {
    vornel::test::TempDir dir;
    const BankPaths paths = bankPathsBeside(dir / "BANK.QZB");
    writeText(dir / "notes", "SECRET");
    writeText(dir / "q.gift", "[html]Voir <img src=\"@@PLUGINFILE@@/notes%00.jpg\"> ? {=a ~b ~c}\n");
    const ImportOutcome out = importFileIntoBank(dir / "q.gift", std::nullopt, paths, {});
    EXPECT_EQ(out.report.imported, 1);
    EXPECT_TRUE(hasLine(out.report, "média «\u00A0notes?.jpg\u00A0»\u00A0: nom de fichier invalide"))
        << out.report.text();
    EXPECT_EQ(out.report.text().find('\0'), std::string::npos);
    EXPECT_FALSE(fs::exists(paths.mediaFolder));
    EXPECT_EQ(readRecord(*openBank(paths.bank), 1).fileMedia(), "");
}

// Invalid base64 gives no picture and says so.
TEST(HostileInput, moodleInvalidBase64IsReported) {
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<quiz><question type=\"multichoice\"><questiontext format=\"html\">"
        "<text><![CDATA[Q <img src=\"@@PLUGINFILE@@/bad.jpg\">]]></text>"
        "<file name=\"bad.jpg\" path=\"/\" encoding=\"base64\">!!!!not*base64$$$</file></questiontext>"
        "<answer fraction=\"100\"><text>a</text></answer><answer fraction=\"0\"><text>b</text></answer>"
        "<answer fraction=\"0\"><text>c</text></answer></question></quiz>\n";
    const auto questions = readQuestions(FileFormat::Moodle, xml);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].mediaName, "");
    EXPECT_FALSE(questions[0].mediaData);
    ASSERT_EQ(questions[0].notes.size(), 1u);
    EXPECT_NE(questions[0].notes[0].find("base64 invalide"), std::string::npos);
}

// A catalogue that cannot be read, or is no file, is never replaced by one
// holding only the new themes: the import is refused, nothing changes.
TEST(HostileInput, aCatalogueThatCannotBeReadStopsTheImport) {
    for (const auto kind : vornel::test::kNotAFileKinds) {
        vornel::test::TempDir dir;
        const BankPaths paths = bankPathsBeside(dir / "BANK.QZB");
        oldBank(paths);
        fs::remove(paths.catalogue);
        vornel::test::makeNotAFile(paths.catalogue, kind);
        const Bytes bank = vornel::test::readAll(paths.bank);
        writeText(dir / "q.gift", "$CATEGORY: $course$/top/Nouveau\n\nQ {=a ~b ~c}\n");
        try {
            importFileIntoBank(dir / "q.gift", std::nullopt, paths, {});
            ADD_FAILURE() << vornel::test::kindName(kind);
        } catch (const InterchangeError& e) {
            EXPECT_NE(std::string(e.what()).find("thèmes"), std::string::npos) << e.what();
        }
        EXPECT_EQ(vornel::test::readAll(paths.bank), bank) << vornel::test::kindName(kind);
        EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"BANK.QZB", "BANK.prm", "q.gift"}))
            << vornel::test::kindName(kind);
    }
}

// A catalogue longer than its names keeps its extra bytes when rewritten.
TEST(HostileInput, aLongerCatalogueKeepsItsTail) {
    vornel::test::TempDir dir;
    const BankPaths paths = bankPathsBeside(dir / "BANK.QZB");
    oldBank(paths);
    Bytes cat = vornel::test::readAll(paths.catalogue);
    const Bytes tail = {'f', 'i', 'n', '\n'};
    cat.insert(cat.end(), tail.begin(), tail.end());
    vornel::test::writeAll(paths.catalogue, cat);
    writeText(dir / "q.gift", "$CATEGORY: $course$/top/Nouveau\n\nQ {=a ~b ~c}\n");
    importFileIntoBank(dir / "q.gift", std::nullopt, paths, {});
    const Bytes after = vornel::test::readAll(paths.catalogue);
    ASSERT_EQ(after.size(), cat.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), after.end() - 4));
    EXPECT_EQ(readCatalogue(paths.catalogue).name(1), "Nouveau");
}

// A failed import leaves none of the media files it brought.
TEST(HostileInput, aFailedImportTakesItsMediaFilesAway) {
    vornel::test::TempDir dir;
    const BankPaths paths = bankPathsBeside(dir / "BANK.QZB");
    oldBank(paths);
    const std::string xml = readData("cours.xml");  // carries an embedded picture
    writeText(dir / "cours.xml", xml);
    // The new bank cannot be written: a folder holds its place.
    fs::create_directories(asidePath(paths.bank) / "x");
    EXPECT_THROW(importFileIntoBank(dir / "cours.xml", std::nullopt, paths, {}), InterchangeError);
    EXPECT_FALSE(fs::exists(paths.mediaFolder));
}

namespace {
int g_stopAt = -1;
void stopAt(int step) {
    if (step == g_stopAt) _exit(3);
}
}  // namespace

// An import stopped between putting the bank in place and putting the
// catalogue in place: the next open of the bank finishes it, so that the
// new questions never sit in a theme without a name.
TEST(HostileInput, anImportStoppedBetweenBankAndCatalogueIsFinishedAtTheNextOpen) {
    vornel::test::TempDir dir;
    const BankPaths paths = bankPathsBeside(dir / "BANK.QZB");
    oldBank(paths);
    writeText(dir / "q.gift", "$CATEGORY: $course$/top/Nouveau\n\nQ {=a ~b ~c}\n");
    const pid_t child = fork();
    if (child == 0) {
        g_stopAt = 2;  // the bank is in place, the catalogue not yet
        setCommitStepHook(stopAt);
        try {
            importFileIntoBank(dir / "q.gift", std::nullopt, paths, {});
        } catch (...) {
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 3);
    auto bank = openBank(paths.bank);
    ASSERT_TRUE(bank);
    ASSERT_EQ(recordCount(*bank), 2);
    EXPECT_EQ(readCatalogue(paths.catalogue).name(readRecord(*bank, 2).theme()), "Nouveau");
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"BANK.QZB", "BANK.prm", "q.gift"}));
}

// Past a thousand pictures of one name, a new picture still gets a free
// name of its own, never the name of another picture.
TEST(HostileInput, aPictureAfterAThousandOfTheSameNameGetsItsOwnFile) {
    vornel::test::TempDir dir;
    const BankPaths paths = bankPathsBeside(dir / "BANK.QZB");
    fs::create_directories(paths.mediaFolder);
    writeText(paths.mediaFolder / "drapjap.jpg", "autre image");
    for (int n = 1; n < 1000; ++n) {
        const std::string suffix = "_" + std::to_string(n);
        writeText(paths.mediaFolder / (std::string("drapjap").substr(0, 8 - suffix.size()) + suffix + ".jpg"),
                  "image " + std::to_string(n));
    }
    writeText(dir / "drapjap.jpg", "la nouvelle image");
    writeText(dir / "q.csv",
              "Question;Réponse 1;Réponse 2;Réponse 3;Bonne réponse;Média\nDrapeau ?;a;b;c;1;drapjap.jpg\n");
    const ImportOutcome out = importFileIntoBank(dir / "q.csv", std::nullopt, paths, {});
    ASSERT_EQ(out.report.imported, 1) << out.report.text();
    const std::string stored = readRecord(*openBank(paths.bank), 1).fileMedia();
    EXPECT_EQ(stored, "dra_1000.jpg");
    EXPECT_EQ(vornel::test::readAll(paths.mediaFolder / stored),
              Bytes({'l', 'a', ' ', 'n', 'o', 'u', 'v', 'e', 'l', 'l', 'e', ' ', 'i', 'm', 'a', 'g', 'e'}));
}

// New files of an import stopped before its commit (a kill) are removed by
// the next writer, even when it leaves the catalogue as it is.
TEST(HostileInput, leftoversOfAStoppedImportAreRemovedByTheNextOne) {
    vornel::test::TempDir dir;
    const BankPaths paths = bankPathsBeside(dir / "BANK.QZB");
    oldBank(paths);
    writeText(asidePath(paths.bank), "moitié");
    writeText(asidePath(paths.catalogue), "moitié");
    writeText(dir / "q.gift", "Q {=a ~b ~c}\n");
    importFileIntoBank(dir / "q.gift", std::nullopt, paths, {});
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"BANK.QZB", "BANK.prm", "q.gift"}));
}
