#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Deck.h"
#include "MersenneRandom.h"
#include "PlayFixture.h"

namespace vornel::test {
namespace {

std::vector<QuestionRecord> numberedQuestions(int n) {
    std::vector<QuestionRecord> records;
    for (int i = 1; i <= n; ++i) records.push_back(makeQuestion("Q" + std::to_string(i), {"a", "b", "c"}));
    return records;
}

TEST(PlayDeck, drawsTakeRecordsOutOfTheFileOrder) {
    // Records 1..4; drawing the 2nd, then the 2nd of what is left (C),
    // then the 1st (A), then the only one left (D).
    ScriptedRandom random;
    random.ints = {2, 2, 1, 1};
    EXPECT_EQ(drawRecordNumbers(4, 4, random), (std::vector<std::int64_t>{2, 3, 1, 4}));
}

TEST(PlayDeck, wholeFileGivesAPermutation) {
    MersenneRandom random(7);
    for (int n : {1, 2, 17, 300}) {
        auto drawn = drawRecordNumbers(n, n, random);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(n));
        std::sort(drawn.begin(), drawn.end());
        for (int i = 0; i < n; ++i) EXPECT_EQ(drawn[static_cast<std::size_t>(i)], i + 1);
    }
}

TEST(PlayDeck, everyRecordIsEquallyLikelyAtEveryPosition) {
    // 6 records, decks of 3, 60000 draws with a fixed seed: each record
    // should land at each position about 10000 times.
    MersenneRandom random(20240601);
    constexpr int kRecords = 6, kDeck = 3, kDraws = 60000;
    int counts[kDeck][kRecords] = {};
    for (int d = 0; d < kDraws; ++d) {
        const auto drawn = drawRecordNumbers(kRecords, kDeck, random);
        for (int k = 0; k < kDeck; ++k) ++counts[k][drawn[static_cast<std::size_t>(k)] - 1];
    }
    for (int k = 0; k < kDeck; ++k)
        for (int r = 0; r < kRecords; ++r) {
            EXPECT_GT(counts[k][r], 9400) << "position " << k << " record " << r + 1;
            EXPECT_LT(counts[k][r], 10600) << "position " << k << " record " << r + 1;
        }
}

TEST(PlayDeck, drawDeckReadsTheRecordsAndDeletesTheFile) {
    TempDir dir;
    const auto file = dir / "BASE.TMP";
    writeBank(file, numberedQuestions(5));
    ScriptedRandom random;
    random.ints = {5, 1, 2};
    const auto deck = drawDeck(file, 3, random);
    ASSERT_EQ(deck.size(), 4u);  // position 0 unused
    EXPECT_EQ(deck[1].question(), "Q5");
    EXPECT_EQ(deck[2].question(), "Q1");
    EXPECT_EQ(deck[3].question(), "Q3");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(PlayDeck, shortOrMissingFileGivesWhatThereIs) {
    TempDir dir;
    MersenneRandom random(1);
    writeBank(dir / "base.tmp", numberedQuestions(2));  // found whatever the letter case
    const auto deck = drawDeck(dir / "BASE.TMP", 10, random);
    ASSERT_EQ(deck.size(), 3u);
    std::set<std::string> questions{deck[1].question(), deck[2].question()};
    EXPECT_EQ(questions, (std::set<std::string>{"Q1", "Q2"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "base.tmp"));

    EXPECT_EQ(drawDeck(dir / "BASE.TMP", 10, random).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir / "BASE.TMP"));  // not created by the attempt
}

}  // namespace
}  // namespace vornel::test
