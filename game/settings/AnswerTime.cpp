#include "AnswerTime.h"

#include <algorithm>
#include <cmath>

#include "IniFile.h"
#include "OptionsControls.h"

namespace vornel {

int answerTimeOfDelay(int delay) {
    if (delay < kDelayMin || delay > kDelayMax) delay = kDelayDefault;
    return delay * kJingleTicks;
}

int jingleTickOf(int answerMs) {
    answerMs = std::clamp(answerMs, kAnswerTimeMin, kAnswerTimeMax);
    const int tick = static_cast<int>(std::lround(answerMs / double(kJingleTicks)));
    return std::clamp(tick, kDelayMin, kDelayMax);
}

float typingFactor(TypingSpeed speed) {
    switch (speed) {
    case TypingSpeed::Slow: return 0.5f;
    case TypingSpeed::Fast: return 2.0f;
    case TypingSpeed::Normal: break;
    }
    return 1.0f;
}

std::string speedWord(TypingSpeed speed) {
    switch (speed) {
    case TypingSpeed::Slow: return "lente";
    case TypingSpeed::Fast: return "rapide";
    case TypingSpeed::Normal: break;
    }
    return "normale";
}

bool parseSpeedWord(const std::string& word, TypingSpeed& speed) {
    for (TypingSpeed s : {TypingSpeed::Slow, TypingSpeed::Normal, TypingSpeed::Fast})
        if (word == speedWord(s)) {
            speed = s;
            return true;
        }
    return false;
}

std::string secondsText(int answerMs) {
    std::string text = std::to_string(answerMs / 1000);
    int rest = answerMs % 1000;
    if (rest == 0) return text;
    std::string decimals = std::to_string(1000 + rest).substr(1);
    while (decimals.back() == '0') decimals.pop_back();
    return text + "." + decimals;
}

bool parseSeconds(const std::string& text, int& answerMs) {
    // Digits, then a decimal sign and at most three digits.
    long long ms = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        ms = ms * 10 + (text[i] - '0');
        if (ms > kAnswerTimeMax) return false;
    }
    if (i == 0) return false;
    ms *= 1000;
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        ++i;
        for (long long unit = 100; i < text.size() && unit > 0 && text[i] >= '0' && text[i] <= '9'; ++i, unit /= 10)
            ms += (text[i] - '0') * unit;
    }
    if (i != text.size() || ms < kAnswerTimeMin || ms > kAnswerTimeMax) return false;
    answerMs = static_cast<int>(ms);
    return true;
}

TimeSettings readTimeSettings(const GameOptions& options, const std::filesystem::path& ini) {
    TimeSettings s;
    s.limited = options.timeMode == 1;
    const auto values = readIniSection(ini, kGameSection);
    const auto time = values.find("tempsReponse");
    // An older file has no answer time of its own: its delay gives it, as
    // it always did in the limited mode.
    if (time == values.end() || !parseSeconds(time->second, s.answerMs))
        s.answerMs = s.limited ? answerTimeOfDelay(options.answerDelay) : kAnswerTimeDefault;
    const auto speed = values.find("vitesseAffichage");
    if (speed != values.end()) parseSpeedWord(speed->second, s.speed);
    return s;
}

bool writeTimeSettings(const TimeSettings& settings, const std::filesystem::path& ini) {
    return writeIniValues(ini, kGameSection,
                          {{"tempsReponse", secondsText(settings.answerMs)},
                           {"vitesseAffichage", speedWord(settings.speed)}});
}

void storeTimeSettings(const TimeSettings& settings, GameOptions& options) {
    options.timeMode = settings.limited ? 1 : 0;
    options.answerDelay = static_cast<std::int16_t>(jingleTickOf(settings.answerMs));
}

}  // namespace vornel
