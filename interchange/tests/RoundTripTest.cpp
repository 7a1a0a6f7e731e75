// Export then import gives the same questions, in each format, as far as
// the format carries them.
#include <gtest/gtest.h>

#include <cstdlib>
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

namespace {

struct Carries {
    FileFormat format;
    bool comment, theme, author, lineBreaks;
};
const Carries kFormats[] = {
    {FileFormat::Gift, true, true, false, true},
    {FileFormat::Moodle, true, true, false, false},
    {FileFormat::Aiken, false, false, false, false},
    {FileFormat::Csv, true, true, true, true},
};

std::string flat(const std::string& s, bool lineBreaks) {
    if (lineBreaks) return s;
    std::string out;
    for (char c : s) out += c == '\n' ? ' ' : c;
    return out;
}

void expectSameQuestions(const std::vector<QuestionRecord>& before, const ThemeCatalogue& beforeThemes,
                         const Imported& after, const Carries& c) {
    ASSERT_EQ(after.records.size(), before.size()) << after.report.text();
    EXPECT_EQ(after.report.skipped, 0) << after.report.text();
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        const auto& b = before[i];
        const auto& a = after.records[i];
        EXPECT_EQ(a.question(), flat(b.question(), c.lineBreaks));
        for (int k = 0; k < 3; ++k) EXPECT_EQ(a.reponse(k), flat(b.reponse(k), c.lineBreaks));
        EXPECT_EQ(a.correctAnswer(), b.correctAnswer());
        EXPECT_EQ(a.answerCount(), b.answerCount());
        if (c.comment) {
            EXPECT_EQ(a.explic(), flat(b.explic(), c.lineBreaks));
        }
        if (c.theme) {
            // A theme without a name: its number in a CSV, "Thème N" elsewhere.
            const std::string name = beforeThemes.name(b.theme());
            if (name.empty() && c.format == FileFormat::Csv)
                EXPECT_EQ(a.theme(), b.theme());
            else
                EXPECT_EQ(after.catalogue.name(a.theme()),
                          name.empty() ? "Thème " + std::to_string(b.theme()) : name);
        }
        if (c.author) {
            EXPECT_EQ(a.auteur(), b.auteur());
        }
    }
}

QuestionRecord record(const std::string& q, std::array<std::string, 3> answers, int right,
                      const std::string& comment, int theme, const std::string& author) {
    QuestionRecord r;
    r.setQuestion(q);
    for (int i = 0; i < 3; ++i) {
        r.setReponse(i, answers[static_cast<std::size_t>(i)]);
        r.setBonneReponse(i, i == right ? -1 : 0);
    }
    r.setExplic(comment);
    r.setTheme(static_cast<std::uint8_t>(theme));
    r.setAuteur(author);
    r.setFileMedia("");
    return r;
}

}  // namespace

TEST(RoundTrip, deliveredBank_inEachFormat) {
    const char* dir = std::getenv("VORNEL_PROGRAM_DIR");
    const BankPaths paths = bankPathsBeside(fs::path(dir ? dir : ".") / "BASE.QZB");
    ASSERT_TRUE(fs::exists(paths.bank)) << "the delivered bank is built into the program folder";
    auto bank = openBank(paths.bank);
    ASSERT_TRUE(bank);
    std::vector<QuestionRecord> records;
    for (std::int64_t n = 1; n <= recordCount(*bank); ++n) records.push_back(readRecord(*bank, n));
    ASSERT_GT(records.size(), 100u);
    const ThemeCatalogue themes = readCatalogue(paths.catalogue);
    for (const auto& c : kFormats) {
        SCOPED_TRACE(formatName(c.format));
        const std::string text =
            writeQuestions(c.format, exportQuestions(records, themes, paths.mediaFolder, false));
        expectSameQuestions(records, themes, importText(c.format, text), c);
    }
}

TEST(RoundTrip, charactersEachFormatEscapes_andThemesWithoutNames) {
    ThemeCatalogue themes;
    themes.setName(0, "Arts / Musiques");
    themes.setName(1, "Sciences : et nature");
    const std::vector<QuestionRecord> records = {
        record("a ~ b = c # d { e } f : g \\ h \\n ?", {"=1", "~2", "#3 {x}"}, 1, "Voir :: ici #### là", 0,
               "JD"),
        record("Guillemets \"doubles\" ; virgule, et <b>balise</b> &amp; ?", {"a;b", "\"c\"", "<d>"}, 2,
               "Deux lignes\nici", 1, "A;B"),
        record("//Pas un commentaire, $CATEGORY: non plus", {"A. B", "ANSWER: A", "  c"}, 0, "", 3, ""),
        record("Les ligatures œ et Œ, l'euro € et « les guillemets »", {"œuf", "Ÿ", "…"}, 0, "—", 0, ""),
        // Two-answer questions: true/false, and two other answers.
        record("La Lune est un satellite ?", {"Vrai", "Faux", ""}, 0, "Celui de la Terre.", 1, ""),
        record("Le Soleil est une planète ?", {"Vrai", "Faux", ""}, 1, "", 1, ""),
        record("Pile ou face ?", {"Face", "Pile", ""}, 1, "", 0, ""),
        record("Faux d'abord ?", {"Faux", "Vrai", ""}, 0, "", 0, ""),
        // Answers that begin as a GIFT weight does, or nearly.
        record("Pourcentages ?", {"%%%% rien", "%50%moitié", "%d%x"}, 1, "", 0, ""),
        record("Et encore ?", {"%10%dix", "50 %", "%-3.5%moins"}, 0, "", 0, ""),
    };
    for (const auto& c : kFormats) {
        SCOPED_TRACE(formatName(c.format));
        const std::string text = writeQuestions(c.format, exportQuestions(records, themes, {}, false));
        expectSameQuestions(records, themes, importText(c.format, text), c);
    }
}

TEST(RoundTrip, moodleCarriesTheMediaFile) {
    vornel::test::TempDir dir;
    const BankPaths from = bankPathsBeside(dir / "AVEC.QZB");
    fs::create_directories(from.mediaFolder);
    const std::vector<std::uint8_t> picture = {0xFF, 0xD8, 0xFF, 0xE0, 0, 1, 2, 3, 0x80, 0xFF, 0xD9};
    vornel::test::writeAll(from.mediaFolder / "drapjap.jpg", picture);
    vornel::test::writeAll(from.mediaFolder / "gamme.wav", {'R', 'I', 'F', 'F', 0});
    {
        auto bank = openBank(from.bank);
        QuestionRecord r = record("Quel pays ?", {"Japon", "Chine", "Corée"}, 0, "", 0, "");
        r.setFileMedia("drapjap.jpg");
        r.setTypeMedia(12);
        ASSERT_TRUE(writeRecord(*bank, 1, r));
        r.setQuestion("Quel pays chante cet hymne ?");
        r.setFileMedia("gamme.wav");
        r.setTypeMedia(2);
        ASSERT_TRUE(writeRecord(*bank, 2, r));
    }
    writeExportFile(dir / "out.xml", exportBank(FileFormat::Moodle, from));
    const BankPaths to = bankPathsBeside(dir / "AUTRE.QZB");
    const ImportOutcome out = importFileIntoBank(dir / "out.xml", std::nullopt, to, {});
    EXPECT_EQ(out.report.summary(), "2 questions importées, 0 ignorée") << out.report.text();
    auto bank = openBank(to.bank);
    EXPECT_EQ(readRecord(*bank, 1).fileMedia(), "drapjap.jpg");
    EXPECT_EQ(readRecord(*bank, 1).typeMedia(), 10);  // a picture at its own size: the size is not carried
    EXPECT_EQ(readRecord(*bank, 2).fileMedia(), "gamme.wav");
    EXPECT_EQ(readRecord(*bank, 2).typeMedia(), 2);
    EXPECT_EQ(vornel::test::readAll(to.mediaFolder / "drapjap.jpg"), picture);
    EXPECT_EQ(vornel::test::readAll(to.mediaFolder / "gamme.wav"),
              (std::vector<std::uint8_t>{'R', 'I', 'F', 'F', 0}));
}
