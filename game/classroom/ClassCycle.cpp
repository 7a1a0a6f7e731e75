/*
 * Runs the projector's question cycle as a state machine over Step. It turns the space bar, clock
 * ticks, the typed-out notice and incoming answers into ClassGame calls and hands back the
 * deliveries those produce. A question moves from Ready or Shown through Bets (betting mode) and
 * Typing (typed-out mode) to Answers, then to Shown; a space after the last question moves to
 * Finished. m_windowEnd serves both timed windows: it is set on entering one and read by tick()
 * and remaining().
 */
#include "ClassCycle.h"

#include <algorithm>

#include "PlayRules.h"

namespace vornel::classroom {

Millis betWindowLength() {
    Millis total = 0;
    int interval = kBetFirstInterval;
    for (;;) {
        total += interval;
        // The first interval at or below kBetLastInterval has already been added before this
        // return.
        if (interval <= kBetLastInterval) return total;
        interval = nextBetInterval(interval);
    }
}

int correctNumber(const QuestionRecord& question) {
    int correct = 0;
    for (int i = 0; i < 3; ++i)
        if (question.bonneReponse(i) == -1) correct = i + 1;
    return correct;
}

ClassCycle::ClassCycle(ClassGame& game, std::vector<QuestionRecord> deck, const ThemeCatalogue& themes,
                       Millis limitMs)
    : m_game(game), m_deck(std::move(deck)), m_themes(themes), m_limit(std::max<Millis>(0, limitMs)) {
    // An empty deck gets its unused slot 0, so questionCount() is 0, question() stays in range and
    // the first space ends the game.
    if (m_deck.empty()) m_deck.resize(1);
}

std::string ClassCycle::themeName() const {
    if (m_number < 1) return {};
    const int theme = question().theme();
    // Theme numbers above 10 get an empty name.
    return theme <= 10 ? m_themes.name(theme) : std::string();
}

QuestionForPhones ClassCycle::forPhones() const {
    const QuestionRecord& q = question();
    return QuestionForPhones{{q.reponse(0), q.reponse(1), q.reponse(2)}, themeName()};
}

std::vector<Delivery> ClassCycle::space(Millis now) {
    switch (m_step) {
        case Step::Ready:
        case Step::Shown:
            if (m_number >= questionCount()) {
                m_step = Step::Finished;
                return m_game.endGame();
            }
            ++m_number;
            if (m_game.config().betMode) {
                m_step = Step::Bets;
                m_windowEnd = now + betWindowLength();
                return m_game.openBets(m_number, forPhones());
            }
            return afterBets(now);
        case Step::Answers:
            // Timed windows close only through tick() or answerTaken().
            if (m_limit == 0) return close();
            return {};
        case Step::Bets:
        case Step::Typing:
        case Step::Finished:
            return {};
    }
    return {};
}

std::vector<Delivery> ClassCycle::tick(Millis now) {
    if (m_step == Step::Bets && now >= m_windowEnd) return afterBets(now);
    // The test is strict, like ClassGame::answer's lateness test, so an answer arriving exactly at
    // m_windowEnd still counts.
    if (m_step == Step::Answers && m_limit > 0 && now > m_windowEnd) return close();
    return {};
}

std::vector<Delivery> ClassCycle::answerTaken(Millis) {
    if (m_step == Step::Answers && m_game.everyoneAnswered()) return close();
    return {};
}

Millis ClassCycle::remaining(Millis now) const {
    if (m_step == Step::Bets || (m_step == Step::Answers && m_limit > 0))
        return std::max<Millis>(0, m_windowEnd - now);
    return 0;
}

std::vector<Delivery> ClassCycle::afterBets(Millis now) {
    // In typed-out mode the cycle waits in Typing until typed() opens the answers.
    if (!m_typedOut) return openAnswers(now);
    m_step = Step::Typing;
    return {};
}

std::vector<Delivery> ClassCycle::typed(Millis now) {
    if (m_step != Step::Typing) return {};
    return openAnswers(now);
}

std::vector<Delivery> ClassCycle::openAnswers(Millis now) {
    m_step = Step::Answers;
    m_windowEnd = now + m_limit;
    return m_game.openAnswers(m_number, forPhones(), now, m_limit);
}

std::vector<Delivery> ClassCycle::close() {
    m_step = Step::Shown;
    return m_game.closeAnswers(correctNumber(question()));
}

}  // namespace vornel::classroom
