/*
 * Checks ClassCycle against a two-question ClassGame with two joined players. The question list
 * starts with an empty record, followed by "Q1", whose right answer is 2, and "Q2", whose right
 * answer is 3. Each test drives the cycle with space, tick, answerTaken and typed at chosen
 * millisecond times. It then checks the step, the time remaining, the deliveries and the players'
 * scores.
 */
#include <gtest/gtest.h>

#include <random>

#include "ClassCycle.h"

namespace vornel::classroom {
namespace {

// The right choice is marked -1 and the others 0; passing 0 marks none of the three choices as
// right.
QuestionRecord question(const char* text, int correct) {
    QuestionRecord q;
    q.setQuestion(text);
    for (int i = 0; i < 3; ++i) {
        q.setReponse(i, std::string(text) + " " + std::to_string(i + 1));
        q.setBonneReponse(i, i + 1 == correct ? -1 : 0);
    }
    return q;
}

struct Cycle {
    Cycle(bool betting, Millis limit)
        : engine(3),
          game({"1234", 2, betting, 60}, [this] { return engine(); }),
          cycle(game, {QuestionRecord{}, question("Q1", 2), question("Q2", 3)}, ThemeCatalogue{}, limit) {
        // Connections 1 and 2 each send a message with only code and name set, at time 0.
        for (ConnectionId c = 1; c <= 2; ++c) {
            ClientMessage m;
            m.code = "1234";
            m.name = "P" + std::to_string(c);
            game.receive(c, "a", m, 0);
        }
    }
    void answer(ConnectionId conn, int choice, Millis now) {
        ClientMessage m;
        m.kind = ClientMessage::Kind::Answer;
        // The answer always names the cycle's current question.
        m.question = cycle.number();
        m.choice = choice;
        game.receive(conn, "a", m, now);
    }
    std::mt19937_64 engine;
    ClassGame game;
    ClassCycle cycle;
};

TEST(ClassCycle, betWindowAndRightAnswerFollowThePlayWindow) {
    EXPECT_EQ(betWindowLength(), 2522);
    QuestionRecord twoMarked = question("X", 1);
    twoMarked.setBonneReponse(2, -1);
    EXPECT_EQ(correctNumber(twoMarked), 3);  // the higher-numbered one
    EXPECT_EQ(correctNumber(question("Y", 0)), 0);
}

TEST(ClassCycle, windowWithoutLimitClosesWhenAllAnsweredOrOnSpace) {
    Cycle c(false, 0);
    c.cycle.space(0);
    EXPECT_EQ(c.cycle.step(), ClassCycle::Step::Answers);
    EXPECT_TRUE(c.cycle.tick(999999).empty());  // no limit: the clock closes nothing
    c.answer(1, 2, 100);
    EXPECT_TRUE(c.cycle.answerTaken(100).empty());
    c.answer(2, 1, 200);
    EXPECT_EQ(c.cycle.answerTaken(200).size(), 2u);  // both told their result
    EXPECT_EQ(c.cycle.step(), ClassCycle::Step::Shown);
    // Player 0 chose 2 on Q1, its right answer, while player 1 chose 1.
    EXPECT_EQ(c.game.players()[0].rightCount, 1);
    c.cycle.space(300);  // question 2: nobody answers, the space bar closes it
    EXPECT_EQ(c.cycle.number(), 2);
    c.cycle.space(400);
    EXPECT_EQ(c.cycle.step(), ClassCycle::Step::Shown);
    const auto end = c.cycle.space(500);
    EXPECT_EQ(c.cycle.step(), ClassCycle::Step::Finished);
    ASSERT_EQ(end.size(), 2u);
    EXPECT_EQ(end[0].message.kind, "end");
    // Player 0 has 1 right answer out of 2 questions, Q2 having gone unanswered, which gives 50.
    EXPECT_EQ(end[0].message.number("pct"), 50);
}

TEST(ClassCycle, timedWindowClosesByTheClockAfterTheBets) {
    Cycle c(true, 10000);
    c.cycle.space(1000);
    EXPECT_EQ(c.cycle.step(), ClassCycle::Step::Bets);
    // The bets open at 1000 and last 2522 ms, so the question opens at 3522: tick(3521) sends
    // nothing and tick(3522) sends it.
    EXPECT_EQ(c.cycle.remaining(1000), 2522);
    c.cycle.space(1100);  // the space bar does nothing during the bets
    EXPECT_TRUE(c.cycle.tick(3521).empty());
    EXPECT_EQ(c.cycle.tick(3522).at(0).message.kind, "question");
    EXPECT_EQ(c.cycle.remaining(3522), 10000);
    c.cycle.space(4000);  // with a limit the space bar does not close it
    EXPECT_EQ(c.cycle.step(), ClassCycle::Step::Answers);
    EXPECT_TRUE(c.cycle.tick(13522).empty());
    // The 10000 ms limit counts from 3522, and 13522 is not yet past it; the window closes at
    // 13523.
    EXPECT_EQ(c.cycle.tick(13523).size(), 2u);
    EXPECT_EQ(c.game.players()[0].betPoints, -1);  // no answer loses the default bet of 1
}

TEST(ClassCycle, typedOutQuestionOpensItsAnswersOnlyOnceTyped) {
    for (const bool betting : {false, true}) {
        SCOPED_TRACE(betting);
        Cycle c(betting, 10000);
        c.cycle.setTypedOut(true);
        c.cycle.space(1000);
        if (betting) c.cycle.tick(1000 + betWindowLength());
        // Typing follows the bets when betting is on, and follows the space bar directly
        // otherwise.
        EXPECT_EQ(c.cycle.step(), ClassCycle::Step::Typing);
        EXPECT_EQ(c.cycle.remaining(5000), 0);
        // Nothing reaches the phones while the question is typed, nor closes it.
        EXPECT_TRUE(c.cycle.space(5000).empty());
        EXPECT_TRUE(c.cycle.tick(60000).empty());
        c.answer(1, 2, 60000);
        EXPECT_TRUE(c.cycle.answerTaken(60000).empty());
        // The answer sent during the typing is not counted.
        EXPECT_EQ(c.game.answersReceived(), 0);
        const auto open = c.cycle.typed(60000);
        ASSERT_FALSE(open.empty());
        EXPECT_EQ(open.at(0).message.kind, "question");
        EXPECT_EQ(c.cycle.step(), ClassCycle::Step::Answers);
        EXPECT_EQ(c.cycle.remaining(60000), 10000);  // the time counts from the end of the typing
        EXPECT_TRUE(c.cycle.typed(60001).empty());   // only once
    }
}

}  // namespace
}  // namespace vornel::classroom
