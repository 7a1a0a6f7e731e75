// The draw of a paper test: how many questions, in which order, with which
// answers where; the same seed gives the same test.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "PaperTestDraw.h"
#include "PaperTestFixture.h"

using namespace vornel;
using namespace vornel::test;

namespace {

// The sheet numbers of a draw in printed order, the form in which draws are compared.
std::vector<std::int64_t> sheetsOf(const PaperDraw& draw) {
    std::vector<std::int64_t> sheets;
    for (const auto& q : draw.questions) sheets.push_back(q.sheet);
    return sheets;
}

std::vector<std::string> answersOf(const PaperQuestion& q) {
    std::vector<std::string> texts;
    for (const auto& a : q.answers) texts.push_back(a.text);
    return texts;
}

}  // namespace

TEST(PaperTestDraw, countAndOrderFollowTheChoices) {
    const auto candidates = paperCandidates(12);
    struct Case {
        const char* what;
        int count;
        bool shuffle;
        std::size_t expected;
        bool bankOrder;
    };
    // A count of 0, like a count above the number of sheets, gives all twelve; without shuffling
    // the drawn sheets stay in ascending bank order, and with seed 2026 a shuffled draw is
    // expected not to come out sorted.
    const Case cases[] = {
        {"all, in bank order", 0, false, 12, true},
        {"five drawn, kept in bank order", 5, false, 5, true},
        {"more than there are: all", 40, false, 12, true},
        {"all, shuffled", 0, true, 12, false},
        {"five drawn and shuffled", 5, true, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PaperDrawChoice choice;
        choice.questionCount = c.count;
        choice.shuffleQuestions = c.shuffle;
        choice.seed = 2026;
        const auto sheets = sheetsOf(drawPaperTest(candidates, choice));
        ASSERT_EQ(sheets.size(), c.expected);
        // No sheet may appear twice in one draw.
        EXPECT_EQ(std::set<std::int64_t>(sheets.begin(), sheets.end()).size(), sheets.size())
            << "a sheet twice";
        EXPECT_EQ(std::is_sorted(sheets.begin(), sheets.end()), c.bankOrder);
        // paperCandidates numbers its sheets from 1 up to the count it is given.
        for (auto s : sheets) EXPECT_TRUE(s >= 1 && s <= 12);
    }
}

TEST(PaperTestDraw, aSeedGivesTheSameTestAgainAndOtherSeedsOtherTests) {
    const auto candidates = paperCandidates(40);
    PaperDrawChoice choice;
    choice.questionCount = 20;
    choice.shuffleQuestions = choice.shuffleAnswers = true;
    choice.seed = 482913;
    const PaperDraw first = drawPaperTest(candidates, choice);
    const PaperDraw again = drawPaperTest(candidates, choice);
    ASSERT_EQ(sheetsOf(first), sheetsOf(again));
    // The same seed also gives each question's answers in the same order.
    for (std::size_t i = 0; i < first.questions.size(); ++i)
        EXPECT_EQ(answersOf(first.questions[i]), answersOf(again.questions[i]));

    // The draw is our own, not the standard library's: a seed written on a
    // key reprints the same test with any build. These sheets come from
    // seed 482913 and must never change.
    EXPECT_EQ(sheetsOf(first), (std::vector<std::int64_t>{27, 25, 26, 17, 6,  35, 12, 2,  30, 38,
                                                          4,  5,  29, 1,  21, 34, 40, 22, 31, 3}));

    std::set<std::vector<std::int64_t>> orders;
    // Twenty seeds must give twenty different orders of the twenty sheets drawn from forty.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        choice.seed = seed;
        orders.insert(sheetsOf(drawPaperTest(candidates, choice)));
    }
    EXPECT_EQ(orders.size(), 20u);
}

TEST(PaperTestDraw, shuffledAnswersKeepTheRightAnswerWithItsText) {
    const auto candidates = paperCandidates(6);
    PaperDrawChoice choice;
    choice.shuffleAnswers = true;
    std::map<std::int64_t, std::set<std::vector<std::string>>> ordersSeen;
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        choice.seed = seed;
        for (const PaperQuestion& q : drawPaperTest(candidates, choice).questions) {
            // Sheet n sits at index n − 1 of paperCandidates, which finds the record a drawn
            // question came from.
            const QuestionRecord& r = candidates[static_cast<std::size_t>(q.sheet - 1)].record;
            ASSERT_EQ(q.answers.size(), 3u);
            ASSERT_GE(q.rightIndex(), 0);
            // Wherever the right answer lands, its text is the record's correct answer, and the
            // three texts are the record's three, only reordered.
            EXPECT_EQ(q.answers[static_cast<std::size_t>(q.rightIndex())].text, r.reponse(r.correctAnswer()));
            auto texts = answersOf(q);
            std::sort(texts.begin(), texts.end());
            std::vector<std::string> stored = {r.reponse(0), r.reponse(1), r.reponse(2)};
            std::sort(stored.begin(), stored.end());
            EXPECT_EQ(texts, stored);
            ordersSeen[q.sheet].insert(answersOf(q));
        }
    }
    // Over sixty seeds each sheet is expected to show its three answers in all 3! = 6 orders.
    for (const auto& [sheet, orders] : ordersSeen) EXPECT_EQ(orders.size(), 6u) << "sheet " << sheet;
}

TEST(PaperTestDraw, twoAnswerQuestionsAndUnusableSheets) {
    std::vector<PaperCandidate> candidates = {
        {1, record({"Deux réponses ?", {"Oui", "Non", ""}, 1})},
        {2, record({"", {"a", "b", "c"}, 0})},  // no question
        {3, record({"Sans bonne réponse ?", {"a", "b", "c"}, -1})},
        {4, record({"Bonne réponse vide ?", {"a", "b", ""}, 2})},
        {5, record({"Une seule réponse ?", {"a", "", ""}, 0})},
        {6, record({"Trou au milieu ?", {"a", "", "c"}, 2})},
    };
    PaperDrawChoice choice;
    choice.shuffleAnswers = true;
    // Sheet 2 has no question, 3 no right answer, 4 an empty right answer and 5 a single answer,
    // so four are unusable; an empty answer at the end or in the middle leaves a two-answer
    // question whose right answer keeps its text.
    const PaperDraw draw = drawPaperTest(candidates, choice);
    EXPECT_EQ(draw.unusable, 4);
    EXPECT_EQ(draw.usable, 2);
    ASSERT_EQ(sheetsOf(draw), (std::vector<std::int64_t>{1, 6}));
    for (const PaperQuestion& q : draw.questions) {
        ASSERT_EQ(q.answers.size(), 2u);
        EXPECT_EQ(q.answers[static_cast<std::size_t>(q.rightIndex())].text, q.sheet == 1 ? "Non" : "c");
    }
}

TEST(PaperTestDraw, picturesAndTheGrid) {
    std::vector<PaperCandidate> candidates = {
        {1, record({"Image ?", {"a", "b", "c"}, 1, "chat.jpg", 12})},
        {2, record({"Son ?", {"a", "b", "c"}, 2, "cloche.wav", 2})},
        {3, record({"Sans média ?", {"a", "b", "c"}, 0})},
    };
    // With a default choice every sheet is drawn in bank order, which the grid's numbering 1, 2, 3
    // against sheets 1, 2, 3 confirms.
    const PaperDraw draw = drawPaperTest(candidates, {});
    ASSERT_EQ(draw.questions.size(), 3u);
    EXPECT_EQ(draw.questions[0].fileMedia, "chat.jpg");
    // The picture file of sheet 1 is kept with pictureSize 2, while the sound file of sheet 2 is
    // dropped and its size set to −1.
    EXPECT_EQ(draw.questions[0].pictureSize, 2);
    EXPECT_EQ(draw.questions[1].fileMedia, "") << "a sound is not printed";
    EXPECT_EQ(draw.questions[1].pictureSize, -1);
    // Each cell is the question's printed number, a non-breaking space, a colon and the right
    // answer's letter: right indices 1, 2 and 0 give B, C and A.
    EXPECT_EQ(markingGrid(draw.questions),
              (std::vector<std::string>{"1\u00A0: B", "2\u00A0: C", "3\u00A0: A"}));
}
