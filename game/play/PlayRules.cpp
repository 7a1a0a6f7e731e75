#include "PlayRules.h"

#include <algorithm>
#include <cmath>

#include "PlayScreen.h"

namespace vornel {

int displayInterval(float speedFactor) {
    const float v = std::floor(50.0f / speedFactor);
    if (!(v >= 1.0f)) return 1;  // also a speed of zero or not a number
    return v > 65535.0f ? 65535 : static_cast<int>(v);
}

int typingPause(int phase) { return phase <= 1 ? 500 : 400; }

int countedTick(int interval) { return std::max(interval, 60); }

TypingTick typingTick(TypingCursor& cursor, const std::array<std::size_t, 4>& lengths, int interval) {
    TypingTick tick;
    if (cursor.phase >= 0 && cursor.phase <= 3 && cursor.elapsed >= typingPause(cursor.phase)) {
        tick.typed = cursor.phase;
        ++cursor.charPos;
        if (static_cast<std::size_t>(cursor.charPos) > lengths[static_cast<std::size_t>(cursor.phase)]) {
            ++cursor.phase;
            cursor.charPos = 1;
            cursor.elapsed = 0;
        }
    }
    if (cursor.phase == 4 && cursor.elapsed >= kClosingPause)
        tick.closed = true;
    else
        cursor.elapsed += countedTick(interval);
    return tick;
}

const char* jingleSound(int count) {
    switch (count) {
        case 40:
        case 80:
        case 260:
        case 360:
        case 400:
        case 480:
        case 580:
            return "toc2.wav";
        case 120:
        case 180:
        case 220:
        case 280:
        case 440:
        case 500:
        case 540:
            return "tic2.wav";
        default:
            return nullptr;
    }
}

double timeBarWidth(int count) { return std::max(0.0, kTimeBarWidth - 7.75 * count); }

int percentage(int rightCount, int questionNumber) {
    if (questionNumber <= 0) return 0;
    const double ratio = static_cast<double>(rightCount) / static_cast<double>(questionNumber);
    return static_cast<int>(std::floor(ratio * 100.0));
}

BarGeometry percentageBar(int rightCount, int questionNumber) {
    const double ratio =
        questionNumber <= 0 ? 0.0 : static_cast<double>(rightCount) / static_cast<double>(questionNumber);
    return {kBarFullHeight * ratio, kBarFullTop + kBarFullHeight * (1.0 - ratio)};
}

int nextBetInterval(int interval) {
    // std::nearbyint rounds ties to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(interval - interval / 6.0));
}

bool enterBestScore(GameOptions& options, const std::string& name, int pct) {
    for (int j = 0; j < 6; ++j) {
        if (pct >= options.bestScore[j]) {
            for (int m = 5; m > j; --m) {
                options.bestName[m] = options.bestName[m - 1];
                options.bestScore[m] = options.bestScore[m - 1];
            }
            options.bestName[j] = name;
            options.bestScore[j] = static_cast<std::uint8_t>(std::clamp(pct, 0, 255));
            return true;
        }
    }
    return false;
}

std::vector<RankEntry> rank(std::vector<RankEntry> entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RankEntry& a, const RankEntry& b) { return a.value > b.value; });
    return entries;
}

}  // namespace vornel
