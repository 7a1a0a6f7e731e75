/*
 * Paces one question on the projector: start loads the question and its three answers as code
 * points and resets every counter, displayTick appends one character per tick to the text being
 * typed, and the two polling methods keep their own progress between calls, so start must be
 * called before each question.
 */
#include "ClassPace.h"

#include <algorithm>

#include "Text.h"

namespace vornel::classroom {

void ClassPace::start(const QuestionRecord& question) {
    m_texts[0] = utf8ToCodePoints(question.question());
    for (std::size_t i = 0; i < 3; ++i)
        m_texts[i + 1] = utf8ToCodePoints(question.reponse(static_cast<int>(i)));
    m_shown = {};
    m_cursor = {};
    m_typedOut = false;
    m_betInterval = kBetFirstInterval;
    m_nextBeep = kBetFirstInterval;
    m_jingleCount = 0;
}

TypingTick ClassPace::displayTick(int interval) {
    if (m_typedOut) return {-1, true};
    // The position is read before typingTick advances the cursor, and it is used counted from 1
    // for the character just typed.
    const int pos = m_cursor.charPos;
    const TypingTick tick = typingTick(
        m_cursor, {m_texts[0].size(), m_texts[1].size(), m_texts[2].size(), m_texts[3].size()}, interval);
    if (tick.typed >= 0) {
        const auto text = static_cast<std::size_t>(tick.typed);
        if (static_cast<std::size_t>(pos) <= m_texts[text].size())
            m_shown[text] += codePointsToUtf8(m_texts[text].substr(static_cast<std::size_t>(pos) - 1, 1));
    }
    if (tick.closed) m_typedOut = true;
    return tick;
}

void ClassPace::showAll() {
    for (std::size_t i = 0; i < 4; ++i) m_shown[i] = codePointsToUtf8(m_texts[i]);
    m_typedOut = true;
}

bool ClassPace::betBeepDue(Millis elapsed) {
    if (m_betInterval <= kBetLastInterval || elapsed < m_nextBeep) return false;
    // A late call catches up on the intervals but beeps once.
    while (m_betInterval > kBetLastInterval && elapsed >= m_nextBeep) {
        m_betInterval = nextBetInterval(m_betInterval);
        m_nextBeep += m_betInterval;
    }
    return true;
}

const char* ClassPace::jingleDue(Millis elapsed, Millis limit) {
    if (limit <= 0 || elapsed <= 0) return nullptr;
    // The count is scaled to the limit: elapsed 5000 of limit 20000 reaches a quarter of
    // kJingleEnd, and past the limit it stays at kJingleEnd.
    const Millis reached = std::min<Millis>(kJingleEnd, elapsed * kJingleEnd / limit);
    const char* sound = nullptr;
    // A late call plays only the last sound it passed.
    while (m_jingleCount + kJingleStep <= reached) {
        m_jingleCount += kJingleStep;
        if (const char* s = jingleSound(m_jingleCount)) sound = s;
    }
    return sound;
}

}  // namespace vornel::classroom
