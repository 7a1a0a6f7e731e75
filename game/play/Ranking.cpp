#include "Ranking.h"

#include <algorithm>

namespace vornel {
namespace {

std::vector<RankingRow> ranked(std::vector<RankingRow> rows, int RankingRow::*value) {
    std::stable_sort(rows.begin(), rows.end(),
                     [value](const RankingRow& a, const RankingRow& b) { return a.*value > b.*value; });
    for (std::size_t k = 0; k < rows.size(); ++k)
        rows[k].place = k > 0 && rows[k].*value == rows[k - 1].*value ? rows[k - 1].place : static_cast<int>(k) + 1;
    return rows;
}

}  // namespace

RankingScreen rankingScreen(const std::vector<std::string>& names, const std::vector<int>& percentages,
                            const std::vector<int>& betPoints, bool betMode) {
    std::vector<RankingRow> rows;
    for (std::size_t i = 0; i < names.size(); ++i) {
        RankingRow r;
        r.slot = static_cast<int>(i);
        r.name = names[i];
        r.percentage = i < percentages.size() ? percentages[i] : 0;
        r.betPoints = i < betPoints.size() ? betPoints[i] : 0;
        rows.push_back(r);
    }
    RankingScreen screen;
    screen.betMode = betMode;
    screen.byPercentage = ranked(rows, &RankingRow::percentage);
    if (betMode) screen.byPoints = ranked(rows, &RankingRow::betPoints);
    return screen;
}

std::string signedPoints(int points) {
    if (points > 0) return "+" + std::to_string(points);
    if (points < 0) return "\u2212" + std::to_string(-static_cast<long long>(points));
    return "0";
}

}  // namespace vornel
