/*
 * Checks the pure play rules against exact numbers: percentages and their bar, the shortening bet
 * intervals, the display pace, best-score entry, ranking, the time bar's width and the
 * tick-by-tick typing cursor. Each test feeds constants or a short scripted sequence and compares
 * with precomputed values, so any change in rounding shows at once.
 */
#include <gtest/gtest.h>

#include "PlayRules.h"
#include "PlayScreen.h"

namespace vornel {
namespace {

TEST(PlayRules, percentageDividesFirstAndRoundsDown) {
    struct Case {
        int right, number, pct;
    };
    // The expectations require dividing before scaling to 100 and then truncating: 29/100 gives
    // 28, not 29, and 57/100 gives 56; zero questions gives 0.
    for (const Case c : {Case{29, 100, 28}, Case{2, 3, 66}, Case{1, 3, 33}, Case{1, 1, 100}, Case{0, 1, 0},
                         Case{57, 100, 56}, Case{0, 0, 0}})
        EXPECT_EQ(percentage(c.right, c.number), c.pct) << c.right << "/" << c.number;
}

TEST(PlayRules, barKeepsItsBottomOnTheBaseline) {
    for (int right = 0; right <= 3; ++right) {
        const BarGeometry bar = percentageBar(right, 3);
        EXPECT_DOUBLE_EQ(bar.top + bar.height, kBarBaseline);
        EXPECT_DOUBLE_EQ(bar.height, 5250.0 * right / 3);
    }
    EXPECT_DOUBLE_EQ(percentageBar(1, 1).height, 5250);
    // A top of 960 with the full height 5250 puts the baseline at 6210.
    EXPECT_DOUBLE_EQ(percentageBar(1, 1).top, 960);
}

TEST(PlayRules, betIntervalsShortenBySixthsWithTiesToEven) {
    std::vector<int> seen;
    // Each step keeps five sixths, with ties to even: 417×5/6 = 347.5 becomes 348, and 117×5/6 =
    // 97.5 becomes 98.
    for (int interval = kBetFirstInterval; interval > kBetLastInterval; interval = nextBetInterval(interval))
        seen.push_back(interval);
    // The loop stops on the first interval at or below kBetLastInterval without keeping it; this
    // appends that interval, so 98 ends the list.
    seen.push_back(nextBetInterval(seen.back()));
    EXPECT_EQ(seen, (std::vector<int>{500, 417, 348, 290, 242, 202, 168, 140, 117, 98}));
    int sum = 0;
    for (int v : seen) sum += v;
    EXPECT_EQ(sum, 2522);
}

TEST(PlayRules, displayPaceFollowsTheSpeedFactor) {
    // The interval is 50 over the factor, truncated: 50/6 = 8.33 gives 8 and 50/(60/7) = 5.83
    // gives 5, while a factor of 1000 is held at 1.
    EXPECT_EQ(displayInterval(60.0f / 60), 50);
    EXPECT_EQ(displayInterval(60.0f / 30), 25);
    EXPECT_EQ(displayInterval(6.0f), 8);
    EXPECT_EQ(displayInterval(60.0f / 7), 5);
    EXPECT_EQ(displayInterval(0.0f), 65535);  // never a zero or negative interval
    EXPECT_EQ(displayInterval(1000.0f), 1);
    EXPECT_EQ(countedTick(8), 60);
    EXPECT_EQ(countedTick(250), 250);
}

TEST(PlayRules, bestScoreEntersAboveEqualScoresAndDropsTheLast) {
    GameOptions o;
    o.bestScore = {80, 70, 60, 50, 40, 30};
    o.bestName = {"A", "B", "C", "D", "E", "F"};
    EXPECT_TRUE(enterBestScore(o, "NEW", 60));
    // NEW ties with C at 60 and goes above C; F, the last, falls out.
    EXPECT_EQ(o.bestScore, (std::array<std::uint8_t, 6>{80, 70, 60, 60, 50, 40}));
    EXPECT_EQ(o.bestName, (std::array<std::string, 6>{"A", "B", "NEW", "C", "D", "E"}));
    EXPECT_FALSE(enterBestScore(o, "LOW", 39));
    EXPECT_TRUE(enterBestScore(o, "TOP", 100));
    EXPECT_EQ(o.bestName[0], "TOP");
    EXPECT_EQ(o.bestName[5], "D");
}

TEST(PlayRules, rankIsStableHighestFirst) {
    // B and D tie at 3 and keep their input order.
    const auto r = rank({{"A", -5}, {"B", 3}, {"C", 0}, {"D", 3}});
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].name + r[1].name + r[2].name + r[3].name, "BDCA");
}

TEST(PlayRules, timeBarLoses155TwipsPerTickAndNeverEmptiesBeforeTheEnd) {
    EXPECT_DOUBLE_EQ(timeBarWidth(20), 4815 - 155);
    // Each 20 takes 155 off 4815: 600 is 30 steps, and 4815 − 4650 = 165; at 1000 the width would
    // be negative and stays at 0.
    EXPECT_DOUBLE_EQ(timeBarWidth(600), 165);
    EXPECT_DOUBLE_EQ(timeBarWidth(1000), 0);
}


// The question "ab", an empty answer, "c" and an empty answer, typed tick by
// tick: 500 ms before the question and the first answer, 400 before the
// others and 500 before the answers are taken; a tick counts at least 60 ms.
TEST(PlayRules, typingPausesBeforeEachTextThenTypesOneCharacterATick) {
    struct Case {
        int interval;
        std::vector<std::pair<int, int>> typed;  // (tick, text)
        int closedAt;
    };
    // With interval 100 a tick counts 100 ms, so the 400 ms pauses take four ticks (12, 16, 20)
    // and the last 500 five (20 to 25); with 50 a tick counts 60 ms, so 400 takes seven (20, 27,
    // 34) and the last 500 nine (34 to 43). Empty answers are still reported once as typed.
    const Case cases[] = {
        {50, {{10, 0}, {11, 0}, {20, 1}, {27, 2}, {34, 3}}, 43},
        {100, {{6, 0}, {7, 0}, {12, 1}, {16, 2}, {20, 3}}, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        TypingCursor cursor;
        std::vector<std::pair<int, int>> typed;
        int closedAt = 0;
        for (int tick = 1; tick <= 100 && closedAt == 0; ++tick) {
            const TypingTick t = typingTick(cursor, {2, 0, 1, 0}, c.interval);
            if (t.typed >= 0) typed.emplace_back(tick, t.typed);
            if (t.closed) closedAt = tick;
        }
        EXPECT_EQ(typed, c.typed);
        EXPECT_EQ(closedAt, c.closedAt);
        // Once closed it stays closed and types nothing more.
        const TypingTick again = typingTick(cursor, {2, 0, 1, 0}, c.interval);
        EXPECT_TRUE(again.closed);
        EXPECT_EQ(again.typed, -1);
    }
}
}  // namespace
}  // namespace vornel
