#include <gtest/gtest.h>

#include <fstream>

#include "AnswerTime.h"
#include "TempDir.h"

using namespace vornel;
using vornel::test::TempDir;

namespace {
GameOptions store(std::uint8_t timeMode, int delay) {
    GameOptions o;
    o.timeMode = timeMode;
    o.answerDelay = static_cast<std::int16_t>(delay);
    return o;
}
}  // namespace

// Which answer time a game gets from the files it finds: the ini's own
// settings first, else an older options.prm's delay (31 ticks of it).
TEST(AnswerTime, settingsFromOldAndNewFiles) {
    struct Case {
        const char* ini;  // the [jeu] lines, nullptr: no ini file
        std::uint8_t timeMode;
        int delay;
        TimeSettings expected;
    } cases[] = {
        // Older files: the delay gives the time it always gave.
        {nullptr, 1, 60, {true, 1860, TypingSpeed::Normal}},
        {nullptr, 1, 10, {true, 310, TypingSpeed::Normal}},
        {nullptr, 1, 32000, {true, 992000, TypingSpeed::Normal}},
        {nullptr, 1, 0, {true, 1860, TypingSpeed::Normal}},  // out of range: the initial 60
        {nullptr, 0, 60, {false, kAnswerTimeDefault, TypingSpeed::Normal}},
        {"# sans réglage\n", 1, 90, {true, 2790, TypingSpeed::Normal}},
        // New settings win over the delay.
        {"[jeu]\ntempsReponse=20\nvitesseAffichage=lente\n", 1, 60, {true, 20000, TypingSpeed::Slow}},
        {"[jeu]\ntempsReponse = 7,5\nvitesseAffichage=rapide\n", 0, 60, {false, 7500, TypingSpeed::Fast}},
        {"[jeu]\ntempsReponse=1.86\n", 1, 500, {true, 1860, TypingSpeed::Normal}},
        // Unreadable values are ignored one by one.
        {"[jeu]\ntempsReponse=vingt\nvitesseAffichage=turbo\n", 1, 60, {true, 1860, TypingSpeed::Normal}},
        {"[jeu]\ntempsReponse=0.1\n", 1, 60, {true, 1860, TypingSpeed::Normal}},
        {"[jeu]\ntempsReponse=2000\n", 1, 60, {true, 1860, TypingSpeed::Normal}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto ini = dir / "vornelgame.ini";
        if (c.ini) std::ofstream(ini, std::ios::binary) << c.ini;
        EXPECT_EQ(readTimeSettings(store(c.timeMode, c.delay), ini), c.expected) << (c.ini ? c.ini : "no ini");
    }
}

// The store keeps a delay of the same time, so that a file written here
// reads the same everywhere; the ini round trip is exact.
TEST(AnswerTime, writtenSettingsReadBackAndStoreTheSameTime) {
    TempDir dir;
    const auto ini = dir / "vornelgame.ini";
    std::ofstream(ini, std::ios::binary) << "masterPassword=x\n";
    for (const TimeSettings s : {TimeSettings{true, 20000, TypingSpeed::Fast}, TimeSettings{true, 1860, TypingSpeed::Slow},
                                 TimeSettings{false, 12345, TypingSpeed::Normal}}) {
        ASSERT_TRUE(writeTimeSettings(s, ini));
        GameOptions o;
        storeTimeSettings(s, o);
        EXPECT_EQ(readTimeSettings(o, ini), s);
        // An older reader sees the delay: 31 ticks of it make the same time
        // to within half a millisecond per tick.
        EXPECT_NEAR(answerTimeOfDelay(o.answerDelay), s.answerMs, kJingleTicks / 2);
        EXPECT_EQ(o.timeMode, s.limited ? 1 : 0);
    }
    // An old delay goes round unchanged.
    for (int delay : {10, 60, 645, 32000}) EXPECT_EQ(jingleTickOf(answerTimeOfDelay(delay)), delay);
}

TEST(AnswerTime, secondsAsWrittenAndTyped) {
    EXPECT_EQ(secondsText(20000), "20");
    EXPECT_EQ(secondsText(1860), "1.86");
    EXPECT_EQ(secondsText(7005), "7.005");
    int ms = 0;
    EXPECT_TRUE(parseSeconds("12", ms));
    EXPECT_EQ(ms, 12000);
    EXPECT_TRUE(parseSeconds("0,31", ms));
    EXPECT_EQ(ms, 310);
    for (const char* bad : {"", ",5", "12 s", "1.2.3", "-3", "0.3", "993"}) EXPECT_FALSE(parseSeconds(bad, ms)) << bad;
}

// Typing is paced by the speed alone: normal is the old pace of a delay of
// 60 (a character every 50 ms).
TEST(AnswerTime, typingSpeedIsItsOwnSetting) {
    EXPECT_FLOAT_EQ(typingFactor(TypingSpeed::Normal), 1.0f);
    EXPECT_GT(typingFactor(TypingSpeed::Fast), typingFactor(TypingSpeed::Normal));
    EXPECT_LT(typingFactor(TypingSpeed::Slow), typingFactor(TypingSpeed::Normal));
}
