#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "BankCheck.h"
#include "BankJson.h"
#include "BankSource.h"
#include "QuestionBank.h"
#include "TempDir.h"

using namespace vornel;
using vornel::test::TempDir;
namespace fs = std::filesystem;

namespace {
const char* kSource =
    "# exemple\n"
    "thème 0 = Littérature / B.D.\n"
    "thème 1 = Sports\n"
    "\n[thème 1]\n\n"
    "Q: Combien de joueurs dans une équipe de football ?\n"
    "R1: 9\nR2: 11\nR3: 13\nBonne: 2\n"
    "Explic: Onze joueurs, gardien compris.\n"
    "\n[thème 0]\n\n"
    "Q: Qui a écrit « Les Misérables » ?\n"
    "R1: Victor Hugo\nR2: Émile Zola\nR3: Gustave Flaubert\nBonne: 1\n"
    "Explic: Publié en 1862.\\nLigne deux \\\\ fin\n"
    "Auteur: JD\nMarque: 1\nMedia: drapjap.jpg 11\n";

BankContent parse(const std::string& text) {
    BankSourceParser p;
    p.parse(text, "source.txt");
    return p.content();
}
}  // namespace

TEST(BankSource, parsesThemesBlocksAndEscapes) {
    const auto bank = parse(kSource);
    ASSERT_EQ(bank.records.size(), 2u);
    EXPECT_EQ(bank.catalogue.name(1), "Sports");
    const auto& a = bank.records[0];
    EXPECT_EQ(a.theme(), 1);
    EXPECT_EQ(a.correctAnswer(), 1);
    EXPECT_EQ(a.bonneReponse(0), 0);
    const auto& b = bank.records[1];
    EXPECT_EQ(b.theme(), 0);
    EXPECT_EQ(b.reponse(1), "Émile Zola");
    EXPECT_EQ(b.explic(), "Publié en 1862.\nLigne deux \\ fin");
    EXPECT_EQ(b.auteur(), "JD");
    EXPECT_EQ(b.marquage(), 1);
    EXPECT_EQ(b.fileMedia(), "drapjap.jpg");
    EXPECT_EQ(b.typeMedia(), 11);
}

TEST(BankSource, faultsNameTheirLine) {
    struct Case { std::string text; int line; };
    const Case cases[] = {
        {"R1: sans question\n", 1},
        {"Q: a\nR4: b\n", 2},
        {"Q: a\nBonne: 4\n", 2},
        {"\n\nQ: " + std::string(201, 'x') + "\n", 3},
        {"Q: a\nR1: " + std::string(126, 'x') + "\n", 2},
        {"Q: caractère 中\n", 1},
        {std::string("Q: a\nR2: avant\0après\n", 22), 2},
        {"[thème 300]\n", 1},
        {"Q: a\nune ligne sans clé\n", 2},
        {"Q: a\nMedia: x.jpg grand\n", 2},
    };
    for (const auto& c : cases) {
        try {
            parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const SourceError& e) {
            EXPECT_EQ(e.line, c.line) << c.text << " -> " << e.what();
        }
    }
}

TEST(BankSource, exportThenBuildGivesTheSameDump) {
    // An awkward bank: odd flags, themes out of order and above 8, empty
    // texts, media without a name, line breaks in texts.
    BankContent bank = parse(kSource);
    QuestionRecord odd;  // all zero bytes
    odd.setTheme(12);
    odd.setBonneReponse(2, 5);
    odd.setTypeMedia(7);
    odd.setMarquage(-3);
    odd.setExplic("a\r\nb");
    bank.records.push_back(odd);
    bank.records.push_back(bank.records[0]);
    bank.catalogue.setName(10, "réservé");
    for (std::size_t i = 297; i < ThemeCatalogue::kSize; ++i) bank.catalogue.bytes[i] = static_cast<std::uint8_t>(i * 7);

    TempDir dir;
    saveBank(bank, (dir / "ORIG.QZB").string());
    const auto loaded = loadBank((dir / "ORIG.QZB").string());
    const std::string source = exportSource(loaded);
    BankSourceParser p;
    p.parse(source, "export");
    saveBank(p.content(), (dir / "COPY.QZB").string());
    EXPECT_EQ(dumpJson(loadBank((dir / "COPY.QZB").string())), dumpJson(loaded));
    EXPECT_EQ(loaded.records.size(), 4u);
    // The catalogue byte for byte: names never written and the reserved
    // bytes included.
    EXPECT_EQ(test::readAll(dir / "COPY.prm"), test::readAll(dir / "ORIG.prm"));
}

TEST(BankSource, reservedBytesLineIsCheckedAndOnlyWrittenWhenNeeded) {
    EXPECT_EQ(exportSource(parse(kSource)).find("octets réservés"), std::string::npos);
    const std::string hex(84, 'F');
    EXPECT_EQ(parse("octets réservés = " + hex + "\n").catalogue.bytes[338], 0xFF);
    for (const std::string& bad : {"octets réservés = " + hex.substr(2), "octets réservés = " + hex.substr(2) + "zz",
                                  "octets réservés " + hex}) {
        EXPECT_THROW(parse(bad + "\n"), SourceError) << bad;
    }
}

// Record numbers are signed 16-bit: the records past 32,767 are out of
// reach of both programs.
TEST(BankSource, aBankOverTheRecordLimitIsReportedAndNeverBuilt) {
    TempDir dir;
    saveBank(parse(kSource), (dir / "V.QZB").string());
    const auto bank = test::readAll(dir / "V.QZB");
    const auto catalogue = test::readAll(dir / "V.prm");
    BankContent big;
    big.records.resize(32768);
    try {
        saveBank(big, (dir / "V.QZB").string());
        ADD_FAILURE() << "a bank of 32768 records was written";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("32768 questions, 32767 au plus"), std::string::npos) << e.what();
    }
    EXPECT_EQ(test::readAll(dir / "V.QZB"), bank);
    EXPECT_EQ(test::readAll(dir / "V.prm"), catalogue);
    big.records.pop_back();
    EXPECT_NO_THROW(saveBank(big, (dir / "V.QZB").string()));

    const auto limitLine = [&] {
        const auto problems = checkBank((dir / "V.QZB").string());
        return std::count_if(problems.begin(), problems.end(),
                             [](const std::string& p) { return p.find("n'atteignent que les 32767") != p.npos; });
    };
    EXPECT_EQ(limitLine(), 0);
    fs::resize_file(dir / "V.QZB", 32768u * QuestionRecord::kSize);
    EXPECT_EQ(limitLine(), 1);
}

TEST(BankSource, dumpIsJsonWithDecodedTexts) {
    BankContent bank = parse("thème 0 = Arts\nQ: Le \"la\" ?\nR1: a\nR2: b\nR3: c\nBonne: 3\nExplic: é\n");
    const std::string json = dumpJson(bank);
    EXPECT_NE(json.find("{\"count\": 1, \"themes\": [\"Arts\", \"\", "), std::string::npos);
    EXPECT_NE(json.find("\"Question\": \"Le \\\"la\\\" ?\""), std::string::npos);
    EXPECT_NE(json.find("\"BonneReponse\": [0, 0, -1]"), std::string::npos);
    EXPECT_NE(json.find("\"Explic\": \"é\""), std::string::npos);
}

TEST(BankCheck, reportsEachKindOfDamage) {
    TempDir dir;
    BankContent bank = parse(
        "Q: saine\nR1: a\nR2: b\nR3: c\nBonne: 1\nExplic: x\nMedia: ok.jpg 10\n"
        "Q: sans bonne\nR1: a\nR2: b\nR3: c\nBonne: 0 0 0\nExplic: x\n"
        "Q: deux bonnes\nR1: a\nR2: b\nR3: c\nBonne: -1 -1 0\nExplic: x\n"
        "Q: thème\nThème: 9\nR1: a\nR2: b\nR3: c\nBonne: 1\nExplic: x\n"
        "Q: type\nR1: a\nR2: b\nR3: c\nBonne: 1\nExplic: x\nMedia: ok.jpg 7\n"
        "Q: absent\nR1: a\nR2: b\nR3: c\nBonne: 1\nExplic: x\nMedia: absent.wav 2\n"
        "Q: dehors\nR1: a\nR2: b\nR3: c\nBonne: 1\nExplic: x\nMedia: ../ok.jpg 10\n");
    saveBank(bank, (dir / "D.QZB").string());
    fs::create_directory(dir / "D");
    std::ofstream(dir / "D" / "OK.JPG") << "x";  // found whatever its case
    std::ofstream(dir / "D.QZB", std::ios::app) << "tail";
    const auto problems = checkBank((dir / "D.QZB").string());
    const char* expected[] = {"octets en fin de fichier", "question 2\u00A0: aucune bonne réponse",
                              "question 3\u00A0: plusieurs bonnes réponses", "question 4\u00A0: thème 9",
                              "question 5\u00A0: type de média inconnu 7", "question 6\u00A0: fichier média absent",
                              "question 7\u00A0: nom de média hors du dossier"};
    ASSERT_EQ(problems.size(), std::size(expected));
    for (std::size_t i = 0; i < problems.size(); ++i)
        EXPECT_NE(problems[i].find(expected[i]), std::string::npos) << problems[i];
    EXPECT_THROW(checkBank((dir / "MISSING.QZB").string()), std::runtime_error);
    EXPECT_FALSE(fs::exists(dir / "MISSING.QZB"));
}
