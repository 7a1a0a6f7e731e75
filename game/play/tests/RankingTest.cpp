#include <gtest/gtest.h>

#include "Ranking.h"

using namespace vornel;

namespace {
std::vector<std::pair<int, std::string>> placesOf(const std::vector<RankingRow>& rows) {
    std::vector<std::pair<int, std::string>> out;
    for (const RankingRow& r : rows) out.emplace_back(r.place, r.name);
    return out;
}
}  // namespace

// The podium's order: highest first, equal values share a place and keep
// the players' order; the betting mode ranks its points apart.
TEST(Ranking, ordersAndPlaces) {
    struct Case {
        std::vector<int> pct, points;
        bool bet;
        std::vector<std::pair<int, std::string>> byPct, byPoints;
    } cases[] = {
        {{40}, {0}, false, {{1, "INÈS"}}, {}},
        {{50, 70}, {0, 0}, false, {{1, "JADE"}, {2, "INÈS"}}, {}},
        {{60, 60, 30}, {0, 0, 0}, false, {{1, "INÈS"}, {1, "JADE"}, {3, "NOÉ"}}, {}},
        {{10, 60, 60}, {0, 0, 0}, false, {{1, "JADE"}, {1, "NOÉ"}, {3, "INÈS"}}, {}},
        {{30, 20, 10}, {-5, 3, 0}, true, {{1, "INÈS"}, {2, "JADE"}, {3, "NOÉ"}}, {{1, "JADE"}, {2, "NOÉ"}, {3, "INÈS"}}},
        {{0, 0}, {-2, -2}, true, {{1, "INÈS"}, {1, "JADE"}}, {{1, "INÈS"}, {1, "JADE"}}},
    };
    const std::vector<std::string> all{"INÈS", "JADE", "NOÉ"};
    for (const Case& c : cases) {
        const std::vector<std::string> names(all.begin(), all.begin() + static_cast<long>(c.pct.size()));
        const RankingScreen s = rankingScreen(names, c.pct, c.points, c.bet);
        EXPECT_EQ(placesOf(s.byPercentage), c.byPct);
        EXPECT_EQ(placesOf(s.byPoints), c.byPoints);
        EXPECT_EQ(s.betMode, c.bet);
    }
}

TEST(Ranking, rowsCarryEachPlayersValues) {
    const RankingScreen s = rankingScreen({"INÈS", "JADE"}, {25, 75}, {-4, 6}, true);
    ASSERT_EQ(s.byPercentage.size(), 2u);
    EXPECT_EQ(s.byPercentage[0].slot, 1);
    EXPECT_EQ(s.byPercentage[0].percentage, 75);
    EXPECT_EQ(s.byPercentage[0].betPoints, 6);
    EXPECT_EQ(s.byPercentage[1].betPoints, -4);
}

TEST(Ranking, signedPointsReadAsGainsAndLosses) {
    EXPECT_EQ(signedPoints(2), "+2");
    EXPECT_EQ(signedPoints(0), "0");
    EXPECT_EQ(signedPoints(-3), "\u22123");
}
