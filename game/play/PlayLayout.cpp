#include "PlayLayout.h"

#include <algorithm>

#include "QuestionRecord.h"

namespace vornel {
namespace {
constexpr int kAreaLeft = 398, kAreaTop = 60, kMargin = 10, kGap = 12;
constexpr int kQuestionHeight = 186, kAnswersTop = 254, kAnswerStep = 92, kAnswerHeight = 86;
constexpr int kNumberWidth = 48, kNumberGap = 8;
constexpr int kTimeBarTop = 528, kTimeBarHeight = 22;
constexpr int kExplanationTop = 556, kExplanationBottom = 692;
// The question's text keeps off its frame (3 pixels) by this much.
constexpr int kQuestionInsetX = 16, kQuestionInsetY = 12;
}  // namespace

ScoreColumns scoreColumns(int players) {
    constexpr int kInnerLeft = 8, kInnerRight = 12, kColumnGap = 4, kBarMargin = 28, kBarMax = 120;
    const int inner = kScorePanelWidth - kInnerLeft - kInnerRight;
    players = std::clamp(players, 1, 3);
    ScoreColumns c;
    c.width = (inner - (players - 1) * kColumnGap) / players;
    const int threeWidth = (inner - 2 * kColumnGap) / 3;
    for (int i = 0; i < 3; ++i)
        c.x[std::size_t(i)] = kInnerLeft + i * ((i < players ? c.width : threeWidth) + kColumnGap);
    c.barWidth = std::min(c.width - 2 * kBarMargin, kBarMax);
    c.barX = (c.width - c.barWidth) / 2;
    c.percentX = -kColumnGap / 2;
    c.percentWidth = c.width + kColumnGap;
    return c;
}

PlayLayout playLayout(int windowWidth, int windowHeight, const PictureRequest* picture) {
    PlayLayout l;
    windowWidth = std::max(windowWidth, 1);
    windowHeight = std::max(windowHeight, 1);
    l.scale = std::min(windowWidth / double(kPlayMinDesignWidth), windowHeight / double(kPlayDesignHeight));
    l.designWidth = std::max(kPlayMinDesignWidth, static_cast<int>(windowWidth / l.scale));
    l.offsetX = static_cast<int>((windowWidth - l.designWidth * l.scale) / 2);
    l.offsetY = static_cast<int>((windowHeight - kPlayDesignHeight * l.scale) / 2);

    const int right = l.designWidth - kMargin;
    const int width = right - kAreaLeft;
    const int textBottom = kAnswersTop + 2 * kAnswerStep + kAnswerHeight;
    l.playArea = {kAreaLeft, kAreaTop, width, textBottom - kAreaTop};

    // The picture's column: at most half the area's width, the height of
    // question and answers.
    int textWidth = width;
    if (picture && picture->width > 0 && picture->height > 0) {
        const ShownSize shown = shownPictureSize(picture->sizeCode, picture->width, picture->height, width / 2,
                                                 l.playArea.h);
        if (shown.width > 0 && shown.height > 0) {
            textWidth = width - shown.width - kGap;
            l.picture = {right - shown.width, kAreaTop + (l.playArea.h - shown.height) / 2, shown.width,
                         shown.height};
        }
    }
    l.question = {kAreaLeft, kAreaTop, textWidth, kQuestionHeight};
    l.questionText = {l.question.x + kQuestionInsetX, l.question.y + kQuestionInsetY,
                      l.question.w - 2 * kQuestionInsetX, l.question.h - 2 * kQuestionInsetY};
    for (std::size_t i = 0; i < 3; ++i) {
        const int y = kAnswersTop + static_cast<int>(i) * kAnswerStep;
        l.numbers[i] = {kAreaLeft, y + (kAnswerHeight - kNumberWidth) / 2, kNumberWidth, kNumberWidth};
        const int x = kAreaLeft + kNumberWidth + kNumberGap;
        l.answers[i] = {x, y, textWidth - (x - kAreaLeft), kAnswerHeight};
    }
    l.timeBar = {kAreaLeft, kTimeBarTop, width, kTimeBarHeight};
    l.state = {kAreaLeft, kTimeBarTop - 4, width, kTimeBarHeight + 8};
    l.explanation = {kAreaLeft, kExplanationTop, width, kExplanationBottom - kExplanationTop};
    l.announcement = {kAreaLeft, kAreaTop, width, textBottom - kAreaTop};
    l.message = {kMargin, 700, l.designWidth - 2 * kMargin, 56};
    l.buttons = {right - 378, 12, 378, 40};
    return l;
}

}  // namespace vornel
