/*
 * Checks findNextSheet in its four modes (sheet number, question text, mark and media) and the
 * messages shown when a search finds nothing. Sheets are read through a RecordReader callback.
 * MemoryBank's reader logs each sheet number it is asked for, so the tests can check the scan
 * order as well as the result. Text search compares searchFold forms of the typed text and the
 * stored question, which is padded to its field length. The scan starts after the current sheet,
 * goes to the last, then starts again at sheet 1; searchOrderAndWrapRule pins down exactly where
 * the scan stops.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "BankFixture.h"
#include "SheetSearch.h"
#include "TempDir.h"

using namespace vornel;
using namespace vornel::test;

namespace {

// A bank in memory that records which sheets the search read.
struct MemoryBank {
    std::vector<QuestionRecord> records;
    // Mutable so that the const reader can still record the sheets it reads.
    mutable std::vector<std::int64_t> examined;
    // The lambda captures this, so the MemoryBank must outlive the reader. A number outside
    // 1..count gives a default record.
    RecordReader reader() const {
        return [this](std::int64_t n) {
            examined.push_back(n);
            return n >= 1 && n <= static_cast<std::int64_t>(records.size())
                       ? records[static_cast<std::size_t>(n - 1)]
                       : QuestionRecord{};
        };
    }
    std::int64_t count() const { return static_cast<std::int64_t>(records.size()); }
};

MemoryBank questions(const std::vector<std::string>& texts) {
    MemoryBank b;
    for (const auto& t : texts) b.records.push_back(makeRecord({.question = t}));
    return b;
}

}  // namespace

struct NumberCase {
    const char* typed;
    // nullopt means the search must report that no such sheet exists.
    std::optional<std::int64_t> sheet;
};

TEST(SheetSearch, numberIsReadAsDecimalLiteralAndRoundedHalfToEven) {
    // Ten sheets with the current sheet at 4. Halves round to the even number, so 2.5 gives 2, 3.5
    // gives 4 and 0.5 gives 0, which is no sheet. Reading stops at the first character that does
    // not fit, so "7abc" gives 7 and "4,6" gives 4. Spaces around the number are allowed. 12, 0,
    // negative numbers and text give no sheet.
    const MemoryBank bank = questions(std::vector<std::string>(10, "q"));
    const NumberCase cases[] = {
        {"12", std::nullopt},
        {"2.5", 2},
        {"3.5", 4},
        {"0.4", std::nullopt},
        {"7abc", 7},
        {" 10 ", 10},
        {"10.4", std::nullopt},
        {"9.5", 10},
        {"1", 1},
        {"0.5", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"-3", std::nullopt},
        {"4,6", 4},
        {"5.", 5},
        {"1.49", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(findNextSheet(SearchMode::Number, c.typed, 4, bank.count(), bank.reader()), c.sheet)
            << "typed \"" << c.typed << "\"";
    }
    // A number search goes straight to the sheet and reads no record.
    EXPECT_TRUE(bank.examined.empty()) << "a sheet number needs no record";
}

TEST(SheetSearch, failedSearchMessages) {
    EXPECT_EQ(searchFailedMessage(SearchMode::Number, "12"), "La fiche numéro 12 n'existe pas\u00A0!");
    // The message shows the number as typed, without the surrounding spaces.
    EXPECT_EQ(searchFailedMessage(SearchMode::Number, " 0.4"), "La fiche numéro 0.4 n'existe pas\u00A0!");
    // An empty number asks for one instead of naming the sheet "".
    EXPECT_EQ(searchFailedMessage(SearchMode::Number, "  "), "Tapez le numéro de la fiche à afficher.");
    EXPECT_EQ(searchFailedMessage(SearchMode::Text, "rome"), "Aucune question ne contient ce texte.");
    EXPECT_EQ(searchFailedMessage(SearchMode::Mark, ""), "Aucune question trouvée.");
}

TEST(SheetSearch, textIsFoundInTheQuestionWhateverItsLetterCaseAndAccents) {
    MemoryBank bank = questions(
        {"Capitale de l'Italie ?", "Qui a fondé ROME ?", "La louve de Rome", "Qu'est-ce que l'été ?"});
    // Only the question is searched, not the answers or the comment.
    bank.records[0].setReponse(0, "Rome");
    bank.records[0].setExplic("Rome, bien sûr");
    // Sheet 1 has Rome only in an answer and in the comment. Searching from sheet 3 reads 4, 1 and
    // 2, and finds 2, because only the question is searched.
    EXPECT_EQ(findNextSheet(SearchMode::Text, "ROME", 1, 4, bank.reader()), 2);
    EXPECT_EQ(findNextSheet(SearchMode::Text, "ROME", 2, 4, bank.reader()), 3);
    EXPECT_EQ(findNextSheet(SearchMode::Text, "rome", 3, 4, bank.reader()), 2);  // wraps
    EXPECT_EQ(findNextSheet(SearchMode::Text, "L'ÉTÉ", 1, 4, bank.reader()), 4);
    // Accents do not count either, nor ligatures, typographic apostrophes
    // and non-breaking spaces.
    EXPECT_EQ(findNextSheet(SearchMode::Text, "l'ete", 1, 4, bank.reader()), 4);
    EXPECT_EQ(findNextSheet(SearchMode::Text, "FONDE", 3, 4, bank.reader()), 2);
    EXPECT_EQ(findNextSheet(SearchMode::Text, "romulus", 1, 4, bank.reader()), std::nullopt);
    const MemoryBank typo = questions({"Qui a vaincu Napoléon à Waterloo ?", "L\u2019œuvre de Zola", "Le saviez-vous\u00A0?"});
    // The typed text and the question are both folded, so plain "napoleon" finds "Napoléon",
    // "l'oeuvre" finds the typographic apostrophe and œ, and a plain space matches the
    // non-breaking space before '?'.
    EXPECT_EQ(findNextSheet(SearchMode::Text, "napoleon", 3, 3, typo.reader()), 1);
    EXPECT_EQ(findNextSheet(SearchMode::Text, "l'oeuvre", 1, 3, typo.reader()), 2);
    EXPECT_EQ(findNextSheet(SearchMode::Text, "saviez-vous ?", 1, 3, typo.reader()), 3);
}

TEST(SheetSearch, foldTakesAccentsLigaturesAndTypographyOff) {
    // Folding lowercases, drops accents, writes œ and æ as oe and ae, and turns the typographic
    // apostrophe and the non-breaking space into their plain forms.
    EXPECT_EQ(searchFold("Œuvre ÉTÉ À Noël Ça Ÿ Æ"), "oeuvre ete a noel ca y ae");
    EXPECT_EQ(searchFold("l\u2019été\u00A0!"), "l'ete !");
}

TEST(SheetSearch, textIsComparedWithTheStoredPaddedQuestion) {
    const std::string full(200, 'x');
    const MemoryBank bank = questions({"a", "Rome", full, "b"});
    // A trailing space matches the padding after "Rome".
    EXPECT_EQ(findNextSheet(SearchMode::Text, "rome ", 3, 4, bank.reader()), 2);
    // A single space matches every question shorter than the field.
    EXPECT_EQ(findNextSheet(SearchMode::Text, " ", 2, 4, bank.reader()), 4);
    const MemoryBank fullOnly = questions({full, full});
    EXPECT_EQ(findNextSheet(SearchMode::Text, " ", 1, 2, fullOnly.reader()), std::nullopt);
}

TEST(SheetSearch, emptyTextStepsOneSheetAndWrapsAfterTheLast) {
    const MemoryBank bank = questions({"a", "b", "c"});
    std::int64_t cur = 1;
    std::vector<std::int64_t> visited;
    for (int i = 0; i < 4; ++i) {
        // Empty text matches every sheet, so each search moves one sheet on, from 3 back to 1.
        cur = *findNextSheet(SearchMode::Text, "", cur, 3, bank.reader());
        visited.push_back(cur);
    }
    EXPECT_EQ(visited, (std::vector<std::int64_t>{2, 3, 1, 2}));
}

TEST(SheetSearch, scanOrderAndWrapRule) {
    struct Case {
        const char* what;
        int current, count, onlyMatch;
        std::optional<std::int64_t> found;
        std::vector<std::int64_t> examined;
    };
    // The first pass reads current+1 to count. The second pass reads 1 up to the current sheet,
    // and does not run when the current sheet is 1. So the current sheet itself is found only from
    // sheets after 1. An empty bank reads nothing.
    const Case cases[] = {
        {"sheet 1, only sheet 1 matches: the second pass does not run", 1, 5, 1, std::nullopt, {2, 3, 4, 5}},
        {"sheet 5 of 8, only 5 matches", 5, 8, 5, 5, {6, 7, 8, 1, 2, 3, 4, 5}},
        {"sheet 8 of 8 starts again at 1", 8, 8, 3, 3, {1, 2, 3}},
        {"no match anywhere", 3, 4, 0, std::nullopt, {4, 1, 2, 3}},
        {"empty bank", 1, 0, 0, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        MemoryBank bank = questions(std::vector<std::string>(static_cast<std::size_t>(c.count), "q"));
        // onlyMatch 0 means no sheet is marked.
        if (c.onlyMatch) bank.records[static_cast<std::size_t>(c.onlyMatch - 1)].setMarquage(1);
        EXPECT_EQ(findNextSheet(SearchMode::Mark, "", c.current, c.count, bank.reader()), c.found) << c.what;
        EXPECT_EQ(bank.examined, c.examined) << c.what;
    }
}

TEST(SheetSearch, marksAndMediaMatchAnyNonZeroMarkAndAnyNonBlankName) {
    MemoryBank bank = questions({"a", "b", "c", "d", "e"});
    // Mark mode counts any non-zero mark, so -1 is found like 1.
    bank.records[1].setMarquage(-1);  // foreign value: still a mark
    bank.records[3].setMarquage(1);
    bank.records[2].setFileMedia("chat.jpg");
    // A name of spaces only is no media, whatever the media type says.
    bank.records[4].setFileMedia("   ");  // blank: no media
    bank.records[4].setTypeMedia(10);
    EXPECT_EQ(findNextSheet(SearchMode::Mark, "", 1, 5, bank.reader()), 2);
    EXPECT_EQ(findNextSheet(SearchMode::Mark, "", 2, 5, bank.reader()), 4);
    EXPECT_EQ(findNextSheet(SearchMode::Media, "", 1, 5, bank.reader()), 3);
    // Searching from 3 reads 4, 5, 1, 2 and then 3, and only 3 has media.
    EXPECT_EQ(findNextSheet(SearchMode::Media, "", 3, 5, bank.reader()), 3);  // only itself, at the end
}

TEST(SheetSearch, readsTheBankFile) {
    TempDir dir;
    writeBank(dir / "BASE.QZB", {makeRecord({.question = "Un"}), makeRecord({.question = "Deux Rome"})});
    auto bank = openBank(dir / "BASE.QZB");
    // The opened bank is passed as the reader, so the same search runs on a file.
    EXPECT_EQ(findNextSheet(SearchMode::Text, "rome", 1, recordCount(*bank), *bank), 2);
}
