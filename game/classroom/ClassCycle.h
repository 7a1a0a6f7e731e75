#pragma once
// The rhythm of a class game on the projector: the space bar starts each
// question (a bet window first in the betting mode), the answer window
// closes when its time is out, when every connected pupil has answered, or
// (without a time limit) on the space bar; then the right answer shows
// until the next space bar. Plain C++: the class play window calls it with
// the server's clock and sends what it returns.

#include <string>
#include <vector>

#include "ClassGame.h"
#include "QuestionRecord.h"
#include "ThemeCatalogue.h"

namespace vornel::classroom {

// The bet window lasts as long as the play window's: its intervals from
// 500 ms, each a sixth shorter, while above 99 ms (2522 ms in all).
Millis betWindowLength();

// The right answer of a question as the play window judges it: the
// highest-numbered answer marked right, 0 when none is.
int correctNumber(const QuestionRecord& question);

class ClassCycle {
public:
    enum class Step { Ready, Bets, Typing, Answers, Shown, Finished };

    // `deck[1..n]` as drawn by the play window's deck (deck[0] unused);
    // `limitMs` 0 for no time limit.
    ClassCycle(ClassGame& game, std::vector<QuestionRecord> deck, const ThemeCatalogue& themes,
               Millis limitMs);

    // With the question typed out on the projector (the class play window),
    // the answers open only once it is typed: after the space bar (and the
    // bet window) comes Typing, which typed() ends. Off by default: the
    // answers open at once.
    void setTypedOut(bool on) { m_typedOut = on; }
    // The question is typed out: its answer window opens.
    std::vector<Delivery> typed(Millis now);

    // The space bar: next question, close a window without limit, or (after
    // the last question) the end of the game.
    std::vector<Delivery> space(Millis now);
    // The clock: ends the bet window, closes a timed-out answer window.
    std::vector<Delivery> tick(Millis now);
    // An answer came in: closes the window once every connected pupil answered.
    std::vector<Delivery> answerTaken(Millis now);

    Step step() const { return m_step; }
    int number() const { return m_number; }
    int questionCount() const { return static_cast<int>(m_deck.size()) - 1; }
    const QuestionRecord& question() const { return m_deck.at(static_cast<std::size_t>(m_number)); }
    std::string themeName() const;
    // Time left in the current window (bets or answers), ms; 0 when none.
    Millis remaining(Millis now) const;
    Millis limit() const { return m_limit; }

private:
    std::vector<Delivery> openAnswers(Millis now);
    std::vector<Delivery> afterBets(Millis now);
    std::vector<Delivery> close();
    QuestionForPhones forPhones() const;

    ClassGame& m_game;
    std::vector<QuestionRecord> m_deck;
    ThemeCatalogue m_themes;
    Millis m_limit;
    Step m_step = Step::Ready;
    int m_number = 0;
    Millis m_windowEnd = 0;
    bool m_typedOut = false;
};

}  // namespace vornel::classroom
