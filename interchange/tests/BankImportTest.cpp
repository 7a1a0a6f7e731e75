// Importing into a bank on disk: creating, appending, media files, and the
// bank left as it was when nothing can be taken.
#include <gtest/gtest.h>

#include <filesystem>

#include "BankFiles.h"
#include "BankInterchange.h"
#include "InterchangeTestSupport.h"
#include "QuestionBank.h"
#include "TempDir.h"

using namespace vornel;
using namespace vornel::interchange;
using namespace vornel::interchange::test;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

const std::string kGift =
    "$CATEGORY: $course$/top/Histoire\n\nQ1 {=a ~b ~c}\n\n$CATEGORY: $course$/top/Géo\n\nQ2 {~a =b ~c}\n";

}  // namespace

TEST(BankImport, createsTheBankWithItsCatalogue) {
    vornel::test::TempDir dir;
    writeText(dir / "q.gift", kGift);
    const ImportOutcome out =
        importFileIntoBank(dir / "q.gift", std::nullopt, bankPathsBeside(dir / "NEUVE.QZB"), {});
    EXPECT_EQ(out.format, FileFormat::Gift);
    EXPECT_EQ(out.firstAdded, 1);
    EXPECT_EQ(fs::file_size(dir / "NEUVE.QZB"), 2 * QuestionRecord::kSize);
    const ThemeCatalogue c = readCatalogue(dir / "NEUVE.prm");
    EXPECT_EQ(c.name(0), "Histoire");
    EXPECT_EQ(c.name(1), "Géo");
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"NEUVE.QZB", "NEUVE.prm", "q.gift"}));
}

TEST(BankImport, appendsAfterTheRecordsAndKeepsADamagedTail) {
    vornel::test::TempDir dir;
    const BankPaths paths = bankPathsBeside(dir / "BANK.QZB");
    QuestionRecord old;
    old.setQuestion("Ancienne");
    old.setTheme(0);
    Bytes bank;
    for (int k = 0; k < 2; ++k)
        for (std::uint8_t byte : old.bytes) bank.push_back(byte);
    const Bytes tail = {1, 2, 3, 4, 5};
    for (std::uint8_t byte : tail) bank.push_back(byte);
    vornel::test::writeAll(paths.bank, bank);
    ThemeCatalogue themes;
    themes.setName(0, "HISTOIRE");
    themes.bytes[300] = 0x42;  // a reserved byte, written back as read
    ASSERT_TRUE(writeCatalogue(paths.catalogue, themes));
    writeText(dir / "q.gift", kGift);

    const ImportOutcome out = importFileIntoBank(dir / "q.gift", FileFormat::Gift, paths, {});
    EXPECT_EQ(out.firstAdded, 3);
    const Bytes after = vornel::test::readAll(paths.bank);
    ASSERT_EQ(after.size(), 4 * QuestionRecord::kSize + tail.size());
    EXPECT_TRUE(std::equal(bank.begin(), bank.begin() + 2 * QuestionRecord::kSize, after.begin()));
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), after.end() - static_cast<long>(tail.size())));
    auto b = openBank(paths.bank);
    EXPECT_EQ(readRecord(*b, 3).question(), "Q1");
    EXPECT_EQ(readRecord(*b, 3).theme(), 0);
    EXPECT_EQ(readRecord(*b, 4).theme(), 1);
    const ThemeCatalogue c = readCatalogue(paths.catalogue);
    EXPECT_EQ(c.name(0), "HISTOIRE");
    EXPECT_EQ(c.name(1), "Géo");
    EXPECT_EQ(c.bytes[300], 0x42);
}

TEST(BankImport, badFileOrNothingToTake_leavesTheBankAsItWas) {
    vornel::test::TempDir dir;
    const BankPaths paths = bankPathsBeside(dir / "BANK.QZB");
    QuestionRecord r;
    r.setQuestion("Gardée");
    vornel::test::writeAll(paths.bank, Bytes(r.bytes.begin(), r.bytes.end()));
    ThemeCatalogue themes;
    themes.setName(0, "Seul");
    ASSERT_TRUE(writeCatalogue(paths.catalogue, themes));
    const Bytes bankBefore = vornel::test::readAll(paths.bank),
                catBefore = vornel::test::readAll(paths.catalogue);

    writeText(dir / "bad.gift", "$CATEGORY: Nouvelle\n\nQ1 {=a ~b ~c}\n\nQ2 {=a ~b\n");
    EXPECT_THROW(importFileIntoBank(dir / "bad.gift", std::nullopt, paths, {}), FormatError);
    writeText(dir / "none.gift", "$CATEGORY: Nouvelle\n\nCapitale ? {=Paris}\n");
    const ImportOutcome none = importFileIntoBank(dir / "none.gift", std::nullopt, paths, {});
    EXPECT_EQ(none.report.summary(), "0 question importée, 1 ignorée");
    EXPECT_EQ(none.firstAdded, 0);
    writeText(dir / "what.txt", "rien de reconnaissable\n");
    EXPECT_THROW(importFileIntoBank(dir / "what.txt", std::nullopt, paths, {}), InterchangeError);
    EXPECT_THROW(importFileIntoBank(dir / "absent.gift", std::nullopt, paths, {}), InterchangeError);

    EXPECT_EQ(vornel::test::readAll(paths.bank), bankBefore);
    EXPECT_EQ(vornel::test::readAll(paths.catalogue), catBefore);
    EXPECT_EQ(filesIn(dir.path()),
              (std::vector<std::string>{"BANK.QZB", "BANK.prm", "bad.gift", "none.gift", "what.txt"}));

    // A missing bank is not created when nothing is taken.
    importFileIntoBank(dir / "none.gift", std::nullopt, bankPathsBeside(dir / "VIDE.QZB"), {});
    EXPECT_FALSE(fs::exists(dir / "VIDE.QZB"));
    EXPECT_FALSE(fs::exists(dir / "VIDE.prm"));
}

TEST(BankImport, mediaFilesGetShortNamesAndAreNotDuplicated) {
    vornel::test::TempDir dir;
    const BankPaths paths = bankPathsBeside(dir / "BANK.QZB");
    fs::create_directories(dir / "src");
    const std::string xml = readData("cours.xml");
    writeText(dir / "src/cours.xml", xml);
    const ImportOutcome first = importFileIntoBank(dir / "src/cours.xml", std::nullopt, paths, {});
    EXPECT_NE(
        lineAt(first.report, "question 2 ")
            .find("média «\u00A0planète rouge.png\u00A0» enregistré sous le nom «\u00A0planete.png\u00A0»"),
        std::string::npos)
        << first.report.text();
    // The bank is replaced by each import: read it afresh.
    auto record = [&](std::int64_t n) { return readRecord(*openBank(paths.bank), n); };
    EXPECT_EQ(record(1).fileMedia(), "planete.png");
    EXPECT_EQ(record(1).typeMedia(), 10);
    const Bytes png = vornel::test::readAll(paths.mediaFolder / "planete.png");
    ASSERT_EQ(png.size(), 70u);

    // The same file again: every question is in the bank already, nothing
    // is written.
    const Bytes bankBefore = vornel::test::readAll(paths.bank);
    const ImportOutcome again = importFileIntoBank(dir / "src/cours.xml", std::nullopt, paths, {});
    EXPECT_EQ(again.report.imported, 0);
    EXPECT_EQ(again.report.skipped, first.report.imported + first.report.skipped);
    EXPECT_NE(lineAt(again.report, "question 2 ").find("déjà dans la banque"), std::string::npos);
    EXPECT_EQ(vornel::test::readAll(paths.bank), bankBefore);
    // Another picture under the same name gets a name of its own.
    std::string other = xml;
    other.replace(other.find("iVBOR"), 5, "AAAAA");
    other.replace(other.find("surnommée"), std::string("surnommée").size(), "appelée");
    writeText(dir / "src/autre.xml", other);
    const std::int64_t next = first.report.imported + 1;
    EXPECT_EQ(importFileIntoBank(dir / "src/autre.xml", std::nullopt, paths, {}).report.imported, 1);
    EXPECT_EQ(record(next).fileMedia(), "planet_1.png");
    EXPECT_EQ(filesIn(paths.mediaFolder), (std::vector<std::string>{"planet_1.png", "planete.png"}));
    EXPECT_EQ(vornel::test::readAll(paths.mediaFolder / "planete.png"), png);

    // A CSV names files lying beside it.
    vornel::test::writeAll(dir / "src/son.wav", {'R', 'I', 'F', 'F'});
    writeText(dir / "src/m.csv",
              "Question;Réponse 1;Réponse 2;Réponse 3;Bonne réponse;Média\n"
              "Q1;a;b;c;1;son.wav\nQ2;a;b;c;1;absent.jpg\nQ3;a;b;c;1;texte.doc\nQ4;a;b;c;1;planete.png\n");
    const ImportOutcome csv = importFileIntoBank(dir / "src/m.csv", std::nullopt, paths, {});
    EXPECT_EQ(csv.report.imported, 4);
    EXPECT_EQ(record(next + 1).fileMedia(), "son.wav");
    EXPECT_EQ(record(next + 1).typeMedia(), 2);
    EXPECT_EQ(vornel::test::readAll(paths.mediaFolder / "son.wav"), (Bytes{'R', 'I', 'F', 'F'}));
    EXPECT_EQ(record(next + 2).fileMedia(), "");
    EXPECT_NE(lineAt(csv.report, "ligne 3 ").find("«\u00A0absent.jpg\u00A0» introuvable"), std::string::npos);
    EXPECT_EQ(record(next + 3).typeMedia(), 0);
    EXPECT_NE(lineAt(csv.report, "ligne 4 ").find("«\u00A0texte.doc\u00A0» d'un type que Vornel ne lit pas"),
              std::string::npos);
    // A picture not taken marks its question; one taken does not.
    EXPECT_EQ(record(next + 1).marquage(), 0);
    EXPECT_EQ(record(next + 2).marquage(), 1);
    EXPECT_EQ(record(next + 3).marquage(), 1);
    EXPECT_EQ(csv.report.marked, 2);
    // Already in the bank's media folder.
    EXPECT_EQ(record(next + 4).fileMedia(), "planete.png");
}
