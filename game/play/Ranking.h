#pragma once
// The ranking screen at the end of a game: the players in order, each with
// a place (equal values share a place: 1, 1, 3), the percentage of right
// answers and, in the betting mode, the points.

#include <string>
#include <vector>

namespace vornel {

struct RankingRow {
    int place = 1;       // 1 for the best; equal values share a place
    int slot = 0;        // the player's slot 0..2
    std::string name;    // trimmed
    int percentage = 0;
    int betPoints = 0;
};

struct RankingScreen {
    bool betMode = false;
    // By percentage, highest first, equal values in slot order.
    std::vector<RankingRow> byPercentage;
    // Betting mode only: by points, highest first.
    std::vector<RankingRow> byPoints;
};

// `names` (trimmed), `percentages` and `betPoints` are those of the taking
// part players in slot order.
RankingScreen rankingScreen(const std::vector<std::string>& names, const std::vector<int>& percentages,
                            const std::vector<int>& betPoints, bool betMode);

// A point total as the players read it: "+2", "0", "−3" (a true minus sign).
std::string signedPoints(int points);

}  // namespace vornel
