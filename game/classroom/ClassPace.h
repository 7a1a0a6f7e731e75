#pragma once
// The pace of a class game's question on the projector, as the keyboard
// game's play window gives it: the question and its answers typed out one
// character a display tick, the beeps of the bet window, and the jingle of
// the answer window spread over the class game's answer time. Plain C++:
// the class play window calls it with its timers and plays what it says.

#include <array>
#include <string>

#include "ClassMessages.h"
#include "PlayRules.h"
#include "QuestionRecord.h"

namespace vornel::classroom {

class ClassPace {
public:
    // A new question: its texts start empty, the bet window's beeps and
    // the jingle from their beginning.
    void start(const QuestionRecord& question);

    // One tick of the display timer of `interval` ms while the question is
    // typed: what it did (a character typed, the display over).
    TypingTick displayTick(int interval);
    bool typedOut() const { return m_typedOut; }
    // What is typed so far: 0 the question, 1..3 the answers.
    const std::string& shown(int text) const { return m_shown.at(static_cast<std::size_t>(text)); }
    // The whole question at once (a question window opened before this one
    // started, or shown again after its answers).
    void showAll();

    // The bet window at `elapsed` ms from its opening: true when a beep is
    // due since the last call (one at the end of each of the play window's
    // shortening intervals but the last, which closes the bets).
    bool betBeepDue(Millis elapsed);

    // The answer window at `elapsed` ms of `limit`: the jingle's sound due
    // since the last call, or nullptr. The play window's jingle counts to
    // 600 over its answer time; here the same count runs over `limit`.
    // Without a limit there is no jingle.
    const char* jingleDue(Millis elapsed, Millis limit);

private:
    std::array<std::u32string, 4> m_texts;
    std::array<std::string, 4> m_shown;
    TypingCursor m_cursor;
    bool m_typedOut = false;
    int m_betInterval = kBetFirstInterval;
    Millis m_nextBeep = kBetFirstInterval;
    int m_jingleCount = 0;
};

}  // namespace vornel::classroom
