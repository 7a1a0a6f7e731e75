#pragma once
// Where the play window puts its question area, at every window size. The
// window is designed 768 pixels high and at least 1024 wide; a wider
// window (16:9) widens the play area on the right of the scores. Boxes are
// in design pixels; the window multiplies them by `scale` and adds the
// offset.

#include <array>

namespace vornel {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool operator==(const Box&) const = default;
};

inline constexpr int kPlayDesignHeight = 768, kPlayMinDesignWidth = 1024;
// The play window is never smaller.
inline constexpr int kPlayMinWindowWidth = 640, kPlayMinWindowHeight = 480;
// The smallest type that reads from the back of a classroom, as a part of
// the window's height: the question and the scores never go below it.
inline constexpr double kReadableFloor = 0.04;

// A picture of the question: its own size in pixels and its size code 0..3
// (own size, 1.5, 2 and 3 times), which is the most it is enlarged.
struct PictureRequest {
    int width = 0, height = 0;
    int sizeCode = 0;
};

struct PlayLayout {
    double scale = 1.0;         // window pixels per design pixel
    int designWidth = kPlayMinDesignWidth;
    int offsetX = 0, offsetY = 0;  // where the design's origin lies in the window
    Box playArea;               // right of the scores, above the explanation
    Box question;
    Box questionText;  // inside the question's frame, a margin all round
    std::array<Box, 3> numbers{}, answers{};
    Box timeBar;                // spans the answer area
    Box state;                  // "Attendez le signal…", "Temps écoulé"
    Box explanation;
    Box picture;                // empty without a picture
    Box announcement;           // the bet announcement: over question and answers
    Box message;                // the blinking prompt
    Box buttons;                // the row of buttons, right-aligned
};

// The columns of the score panel (Frame1, 376 design pixels wide) in the
// panel's own pixels: the players of the game share its width, each bar in
// the middle of its column. Three players give 116-pixel columns at 8, 128
// and 248 with 60-pixel bars; fewer players wider columns and bars. A
// column past the players keeps its three-player place (it is hidden).
// The percentage under a column takes the gaps beside it too, so that
// "100 %" in bold holds at the readable floor with three players:
// kPercentTextEm of that type plus kPercentMargin.
struct ScoreColumns {
    std::array<int, 3> x{};
    int width = 0;
    int barX = 0;  // from the column's left
    int barWidth = 0;
    int percentX = 0;  // the percentage's box, from the column's left
    int percentWidth = 0;
};
inline constexpr int kScorePanelWidth = 376;
inline constexpr double kPercentTextEm = 3.5;  // "100 %" in a bold sans-serif type
inline constexpr int kPercentMargin = 4;
ScoreColumns scoreColumns(int players);

// The layout for a window of that size, with the picture of the question
// when it has one. The picture takes the free space on the right of the
// texts, at most half the play area's width and the height of question and
// answers, never more than its size code allows, proportions kept.
PlayLayout playLayout(int windowWidth, int windowHeight, const PictureRequest* picture = nullptr);

}  // namespace vornel
