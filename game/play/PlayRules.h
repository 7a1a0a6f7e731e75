#pragma once
// The arithmetic of the play window: display pace, jingle, bars,
// percentages, bet pace, best scores and rankings.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "GameOptions.h"

namespace vornel {

// Interval of the display timer: floor(50 / speedFactor) ms, at least 1.
int displayInterval(float speedFactor);
// Waiting time (counted ms) before typing phase 0..3, and the closing pause.
int typingPause(int phase);
inline constexpr int kClosingPause = 500;
// What a display tick adds to the counted time: its interval, at least 60.
int countedTick(int interval);

// Where the typing of a question stands: the text being typed (0 the
// question, 1..3 the answers, 4 the closing pause), its next character
// (from 1) and the counted time waited since the text began.
struct TypingCursor {
    int phase = 0;
    int charPos = 1;
    int elapsed = 0;
};
// What one display tick did: the text that got its next character (-1 for
// none: still pausing) and whether the display is over, the answers taken
// from then on.
struct TypingTick {
    int typed = -1;
    bool closed = false;
};
// One tick of the display timer of `interval` ms over the question and its
// three answers of `lengths` characters (an empty text still takes a tick).
// After the pause of a text one character comes at every tick.
TypingTick typingTick(TypingCursor& cursor, const std::array<std::size_t, 4>& lengths, int interval);

// The jingle of the limited mode: the sound at jingle count `count`
// ("tic2.wav", "toc2.wav") or nullptr; the answer window closes at 600.
const char* jingleSound(int count);
inline constexpr int kJingleEnd = 600;
inline constexpr int kJingleStep = 20;
inline constexpr int kFirstJingleInterval = 120;
// Width in twips of the time bar once the count has reached `count`.
double timeBarWidth(int count);

// floor(right / number * 100), the division first, in double precision
// (29 of 100 gives 28). 0 before any question.
int percentage(int rightCount, int questionNumber);
// The percentage bar: height and top in twips; its bottom stays on the baseline.
struct BarGeometry {
    double height = 0, top = 0;
};
BarGeometry percentageBar(int rightCount, int questionNumber);

// The bet window: intervals 500, 417, 348 ... 98 ms; each is the previous
// one less a sixth, rounded to the nearest whole number, ties to even.
inline constexpr int kBetFirstInterval = 500;
int nextBetInterval(int interval);
// The window goes on while the interval is above this.
inline constexpr int kBetLastInterval = 99;

// Enters a player into the best-score table: the first entry whose score
// is not above `pct` takes the player and the entries below move down one
// place (the last is dropped). False when the player is below all six.
bool enterBestScore(GameOptions& options, const std::string& name, int pct);

// A ranking: entries sorted by value, highest first, equal values keeping
// their order.
struct RankEntry {
    std::string name;
    int value = 0;
};
std::vector<RankEntry> rank(std::vector<RankEntry> entries);

}  // namespace vornel
