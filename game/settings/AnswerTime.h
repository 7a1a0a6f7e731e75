#pragma once
// The answer time and the typing speed of the play window. Both live in
// vornelgame.ini ([jeu] tempsReponse in seconds, vitesseAffichage);
// options.prm keeps its answer delay (ms per jingle tick) so that a file
// written here reads the same anywhere, and an older options.prm without
// these settings gives the time it always gave: 31 ticks of its delay.

#include <filesystem>
#include <string>

#include "GameOptions.h"
#include "OptionsLock.h"

namespace vornel {

// The jingle of the limited mode is 31 ticks spread over the answer time.
inline constexpr int kJingleTicks = 31;
// Answer time in milliseconds: 20 s delivered; the limits are those of the
// old delays (31 ticks of 10 to 32000 ms).
inline constexpr int kAnswerTimeDefault = 20000;
inline constexpr int kAnswerTimeMin = 310, kAnswerTimeMax = 992000;

enum class TypingSpeed { Slow = 0, Normal = 1, Fast = 2 };

struct TimeSettings {
    bool limited = true;                       // false: "Pas de limite de temps"
    int answerMs = kAnswerTimeDefault;        // answer time
    TypingSpeed speed = TypingSpeed::Normal;
    bool operator==(const TimeSettings&) const = default;
};

// The answer time of an old answer delay (ms per jingle tick, 10 to 32000;
// any other value is the window's initial 60): 31 ticks.
int answerTimeOfDelay(int delay);
// The jingle tick, in ms, that spreads 31 ticks over the answer time; also
// the answer delay options.prm keeps (10 to 32000).
int jingleTickOf(int answerMs);
// The speed factor of the display (characters every floor(50 / factor) ms):
// slow 0.5, normal 1 (as the old delay of 60), fast 2.
float typingFactor(TypingSpeed speed);

// The ini words: "lente", "normale", "rapide"; and the answer time written
// in seconds ("20", "1.86"), read with a dot or a comma, to the millisecond.
std::string speedWord(TypingSpeed speed);
bool parseSpeedWord(const std::string& word, TypingSpeed& speed);
std::string secondsText(int answerMs);
bool parseSeconds(const std::string& text, int& answerMs);

// The settings: those of the ini file where it has them, else the answer
// time of the store's delay (when its time mode is the limited one) and the
// normal speed. The time mode is the store's.
inline constexpr const char* kGameSection = "jeu";
TimeSettings readTimeSettings(const GameOptions& options, const std::filesystem::path& ini = kGameSettingsFile);
// Writes both values into the ini file; false when it cannot be written.
bool writeTimeSettings(const TimeSettings& settings, const std::filesystem::path& ini = kGameSettingsFile);
// The store's side: time mode and the delay of the same time.
void storeTimeSettings(const TimeSettings& settings, GameOptions& options);

}  // namespace vornel
