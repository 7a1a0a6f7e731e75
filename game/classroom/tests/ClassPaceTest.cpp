#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ClassPace.h"

namespace vornel::classroom {
namespace {

QuestionRecord question(const char* text, const char* a1, const char* a2, const char* a3) {
    QuestionRecord q;
    q.setQuestion(text);
    q.setReponse(0, a1);
    q.setReponse(1, a2);
    q.setReponse(2, a3);
    return q;
}

TEST(ClassPace, typesTheQuestionAndAnswersCharacterByCharacter) {
    ClassPace pace;
    pace.start(question("Où ?", "Là", "Ici", ""));
    std::vector<std::string> questionSteps;
    int ticks = 0, typed = 0;
    while (!pace.typedOut() && ticks < 1000) {
        ++ticks;
        const TypingTick t = pace.displayTick(50);
        if (t.typed >= 0) ++typed;
        if (t.typed == 0) questionSteps.push_back(pace.shown(0));
        // The answers wait for the whole question.
        if (pace.shown(0) != "Où ?") {
            EXPECT_EQ(pace.shown(1), "");
        }
    }
    // Whole characters, accents included, one a tick.
    EXPECT_EQ(questionSteps, (std::vector<std::string>{"O", "Où", "Où ", "Où ?"}));
    EXPECT_EQ(pace.shown(1), "Là");
    EXPECT_EQ(pace.shown(2), "Ici");
    EXPECT_EQ(pace.shown(3), "");
    EXPECT_EQ(typed, 4 + 2 + 3 + 1);  // the empty third answer still takes its tick
    // The play window's pauses at a counted 60 ms a tick: 9 ticks before the
    // question, 8 before the first answer (the tick of the last character
    // counts), 6 before the others, then 8 and the closing tick.
    EXPECT_EQ(ticks, 9 + 4 + 8 + 2 + 6 + 3 + 6 + 1 + 9);
    EXPECT_TRUE(pace.displayTick(50).closed);

    pace.start(question("Q", "1", "2", "3"));
    EXPECT_EQ(pace.shown(0), "");
    EXPECT_FALSE(pace.typedOut());
    pace.showAll();
    EXPECT_EQ(pace.shown(3), "3");
    EXPECT_TRUE(pace.typedOut());
}

TEST(ClassPace, betWindowBeepsAtTheEndOfEachShorteningInterval) {
    ClassPace pace;
    for (int round = 0; round < 2; ++round) {  // start() begins the beeps again
        pace.start(question("Q", "1", "2", "3"));
        std::vector<Millis> beeps;
        for (Millis t = 0; t <= 3000; t += 50)
            if (pace.betBeepDue(t)) beeps.push_back(t);
        // Intervals 500, 417, 348, 290, 242, 202, 168, 140, 117: a beep at
        // the first tick after each; the last interval (98) closes the bets.
        EXPECT_EQ(beeps, (std::vector<Millis>{500, 950, 1300, 1600, 1800, 2000, 2200, 2350, 2450}));
    }
    // A late tick catches up with one beep, not a burst.
    pace.start(question("Q", "1", "2", "3"));
    EXPECT_TRUE(pace.betBeepDue(1300));
    EXPECT_FALSE(pace.betBeepDue(1500));
    EXPECT_TRUE(pace.betBeepDue(1555));
}

TEST(ClassPace, jingleRunsItsCountOverTheAnswerTime) {
    ClassPace pace;
    pace.start(question("Q", "1", "2", "3"));
    std::vector<std::pair<Millis, std::string>> sounds;
    for (Millis t = 0; t <= 15000; t += 50)
        if (const char* s = pace.jingleDue(t, 15000)) sounds.emplace_back(t, s);
    // 15 s: the count of 600 advances by one every 25 ms.
    const std::vector<std::pair<Millis, std::string>> expected{
        {1000, "toc2.wav"},  {2000, "toc2.wav"},  {3000, "tic2.wav"},  {4500, "tic2.wav"},
        {5500, "tic2.wav"},  {6500, "toc2.wav"},  {7000, "tic2.wav"},  {9000, "toc2.wav"},
        {10000, "toc2.wav"}, {11000, "tic2.wav"}, {12000, "toc2.wav"}, {12500, "tic2.wav"},
        {13500, "tic2.wav"}, {14500, "toc2.wav"}};
    EXPECT_EQ(sounds, expected);

    // A late tick plays only the last sound it passed; no limit, no jingle.
    pace.start(question("Q", "1", "2", "3"));
    EXPECT_EQ(pace.jingleDue(1000, 30000), nullptr);
    EXPECT_STREQ(pace.jingleDue(7000, 30000), "tic2.wav");  // counts 40, 80 and 120 passed
    EXPECT_EQ(pace.jingleDue(7000, 30000), nullptr);
    EXPECT_STREQ(pace.jingleDue(60000, 30000), "toc2.wav");  // 580, the last of the jingle
    EXPECT_EQ(pace.jingleDue(90000, 30000), nullptr);
    pace.start(question("Q", "1", "2", "3"));
    EXPECT_EQ(pace.jingleDue(5000, 0), nullptr);
}

}  // namespace
}  // namespace vornel::classroom
