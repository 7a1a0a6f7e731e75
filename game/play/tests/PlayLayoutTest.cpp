#include <gtest/gtest.h>

#include <cmath>

#include "PlayLayout.h"

using namespace vornel;

namespace {
bool overlaps(const Box& a, const Box& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}
bool inside(const Box& inner, const Box& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.bottom() <= outer.bottom();
}
const int kWindows[][2] = {{1920, 1080}, {1280, 720}, {1024, 768}, {1366, 768}, {800, 600}};
}  // namespace

// A picture question at every size code, window and picture size: the
// picture takes the free space beside the texts, at most half the play
// area, never more than its code allows, proportions kept, and the texts
// move aside for it.
TEST(PlayLayout, pictureTakesTheFreeSpaceWithinItsCode) {
    const int pictures[][2] = {{40, 30}, {214, 136}, {296, 197}, {800, 600}, {600, 800}, {2000, 300}, {1, 1}};
    const double codeScale[] = {1.0, 1.5, 2.0, 3.0};
    for (const auto& win : kWindows)
        for (const auto& pic : pictures)
            for (int code = 0; code <= 3; ++code) {
                const PictureRequest req{pic[0], pic[1], code};
                const PlayLayout l = playLayout(win[0], win[1], &req);
                const Box& p = l.picture;
                SCOPED_TRACE(testing::Message() << win[0] << "x" << win[1] << " picture " << pic[0] << "x" << pic[1]
                                                << " code " << code);
                ASSERT_GT(p.w, 0);
                EXPECT_TRUE(inside(p, l.playArea));
                EXPECT_LE(p.w, l.playArea.w / 2);
                EXPECT_LE(p.w, std::lround(pic[0] * codeScale[code]));
                EXPECT_LE(p.h, std::lround(pic[1] * codeScale[code]));
                // Proportions kept, to a pixel.
                EXPECT_NEAR(double(p.w) / p.h, double(pic[0]) / pic[1], double(pic[0]) / pic[1] / std::min(p.w, p.h) + 1e-9);
                // As large as the code allows, or as the space allows.
                const bool full = p.w == std::lround(pic[0] * codeScale[code]) || p.w >= l.playArea.w / 2 - 1 ||
                                  p.h >= l.playArea.h - 1;
                EXPECT_TRUE(full);
                EXPECT_FALSE(overlaps(p, l.question));
                for (std::size_t i = 0; i < 3; ++i) {
                    EXPECT_FALSE(overlaps(p, l.answers[i]));
                    EXPECT_FALSE(overlaps(p, l.numbers[i]));
                }
                EXPECT_FALSE(overlaps(p, l.explanation));  // it stays shown at the reveal
            }
}

// Without a picture the texts take the whole play area; the time bar spans
// the answers at every size, and nothing leaves the window or covers the
// scores (left of x 398 in the design).
TEST(PlayLayout, areasFitEveryWindow) {
    for (const auto& win : kWindows) {
        const PlayLayout l = playLayout(win[0], win[1]);
        SCOPED_TRACE(testing::Message() << win[0] << "x" << win[1]);
        EXPECT_EQ(l.picture.w, 0);
        EXPECT_EQ(l.question.right(), l.playArea.right());
        EXPECT_EQ(l.timeBar.x, l.numbers[0].x);
        EXPECT_EQ(l.timeBar.right(), l.answers[0].right());
        EXPECT_GE(l.timeBar.y, l.answers[2].bottom());
        EXPECT_LE(l.timeBar.bottom(), l.explanation.y);
        EXPECT_LE(l.explanation.bottom(), l.message.y);
        EXPECT_GE(l.playArea.x, 398);
        // The design fills the window's width and keeps its height inside it.
        EXPECT_LE(std::lround(l.designWidth * l.scale), win[0]);
        EXPECT_GE(std::lround(l.designWidth * l.scale), win[0] - 2);
        EXPECT_LE(std::lround(kPlayDesignHeight * l.scale) + l.offsetY, win[1]);
        EXPECT_LE(l.message.right(), l.designWidth);
        EXPECT_LE(l.buttons.right(), l.designWidth);
    }
    // A question of five lines keeps off its frame (3 design pixels) by a
    // margin that shows, with or without a picture beside it.
    const PictureRequest wide{800, 600, 3};
    for (const auto& win : kWindows)
        for (const PictureRequest* pic : {static_cast<const PictureRequest*>(nullptr), &wide}) {
            const PlayLayout l = playLayout(win[0], win[1], pic);
            SCOPED_TRACE(testing::Message() << win[0] << "x" << win[1] << (pic ? " picture" : ""));
            const Box& t = l.questionText;
            const Box& b = l.question;
            EXPECT_GE(t.x - b.x, 3 + 8);
            EXPECT_GE(b.right() - t.right(), 3 + 8);
            EXPECT_GE(t.y - b.y, 3 + 6);
            EXPECT_GE(b.bottom() - t.bottom(), 3 + 6);
            // Five lines of the readable floor still have room.
            EXPECT_GE(t.h, 5 * kReadableFloor * kPlayDesignHeight * 0.9);
        }
    // A 16:9 window widens the play area instead of leaving bands.
    EXPECT_GT(playLayout(1920, 1080).playArea.w, playLayout(1024, 768).playArea.w + 300);
}

// The score panel holds exactly the players' columns: they share its width
// without overlapping, each bar inside its column; three players keep the
// panel as it always was.
TEST(PlayLayout, scoreColumnsShareThePanelAmongThePlayers) {
    const ScoreColumns three = scoreColumns(3);
    EXPECT_EQ(three.x, (std::array<int, 3>{8, 128, 248}));
    EXPECT_EQ(three.width, 116);
    EXPECT_EQ(three.barX, 28);
    EXPECT_EQ(three.barWidth, 60);
    for (int players = 1; players <= 3; ++players) {
        const ScoreColumns c = scoreColumns(players);
        const Box panel{0, 0, kScorePanelWidth, 1};
        for (int i = 0; i < players; ++i) {
            const Box column{c.x[std::size_t(i)], 0, c.width, 1};
            EXPECT_TRUE(inside(column, panel)) << players << " " << i;
            if (i > 0) {
                EXPECT_FALSE(overlaps(column, {c.x[std::size_t(i - 1)], 0, c.width, 1})) << players;
            }
            EXPECT_GE(c.barX, 0);
            EXPECT_LE(c.barX + c.barWidth, c.width);
            EXPECT_EQ(c.barX * 2 + c.barWidth + (c.width - c.barWidth) % 2, c.width);  // centred
        }
        // The percentage takes the gaps beside its column: centred on it,
        // inside the panel's border, clear of its neighbours, and wide
        // enough for "100 %" at the readable floor.
        for (int i = 0; i < players; ++i) {
            const Box percent{c.x[std::size_t(i)] + c.percentX, 0, c.percentWidth, 1};
            EXPECT_TRUE(inside(percent, {2, 0, kScorePanelWidth - 4, 1})) << players << " " << i;
            EXPECT_EQ(2 * c.percentX + c.percentWidth, c.width) << players;
            if (i > 0) {
                EXPECT_FALSE(overlaps(percent, {c.x[std::size_t(i - 1)] + c.percentX, 0, c.percentWidth, 1}))
                    << players;
            }
        }
        EXPECT_GE(c.percentWidth - kPercentMargin, kPercentTextEm * kReadableFloor * kPlayDesignHeight)
            << players;
        // The players' columns fill the panel: less than a column's gap is left over.
        EXPECT_GE(c.x[std::size_t(players - 1)] + c.width, kScorePanelWidth - 12 - 2) << players;
    }
    EXPECT_GT(scoreColumns(1).width, 3 * three.width);
    EXPECT_GT(scoreColumns(1).barWidth, three.barWidth);
    // Out-of-range counts are read as the nearest.
    EXPECT_EQ(scoreColumns(0).width, scoreColumns(1).width);
    EXPECT_EQ(scoreColumns(7).width, three.width);
}
