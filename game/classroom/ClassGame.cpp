/*
 * Keeps the classroom game's server-side state and answers each phone message with Deliveries (a
 * message plus its target connections) for the caller to send. Players live by index in m_players;
 * the parallel m_connectionOf and the map m_byConnection link a player and its live connection
 * both ways, with 0 meaning none, and m_byToken leads a resume token back to the index. A removed
 * player keeps its slot, so indices stay valid. The caller moves the phase with openBets,
 * openAnswers, closeAnswers and endGame, while join, resume, answer and bet check phase, question
 * number and identity and refuse with a named reason otherwise.
 */
#include "ClassGame.h"

#include <algorithm>
#include <cstdio>

#include "PlayRules.h"
#include "SourceText.h"

namespace vornel::classroom {

namespace {

// Characters of a UTF-8 text (the codec only passes valid UTF-8).
std::size_t charCount(const std::string& s) {
    std::size_t n = 0;
    // Continuation bytes (10xxxxxx) are skipped, so "é", which takes two bytes, counts once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The first `chars` characters of a UTF-8 text.
std::string firstChars(const std::string& s, std::size_t chars) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Cuts at the lead byte of the character that follows the first `chars`, so a multibyte
        // character is never split: firstChars("abc", 2) gives "ab", and a shorter text comes back
        // whole.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == chars) return s.substr(0, i);
            ++n;
        }
    }
    return s;
}

// A control character of Unicode's C0 or C1 sets, or DEL, in UTF-8.
bool hasControl(const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) return true;
        // The C1 controls U+0080 to U+009F are encoded as 0xC2 followed by 0x80 to 0x9F.
        if (c == 0xC2 && i + 1 < s.size()) {
            const auto next = static_cast<unsigned char>(s[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return true;
        }
    }
    return false;
}

Delivery to(ConnectionId conn, OutMessage message) { return Delivery{{conn}, std::move(message), false}; }

}  // namespace

const char* refusalName(Refusal refusal) {
    switch (refusal) {
        case Refusal::BadMessage:
            return "bad_message";
        case Refusal::TooLong:
            return "too_long";
        case Refusal::UnknownKind:
            return "unknown_kind";
        case Refusal::WrongCode:
            return "wrong_code";
        case Refusal::NameInvalid:
            return "name_invalid";
        case Refusal::NameTaken:
            return "name_taken";
        case Refusal::GameFull:
            return "game_full";
        case Refusal::Closed:
            return "closed";
        case Refusal::TooManyAttempts:
            return "too_many_attempts";
        case Refusal::Removed:
            return "removed";
        case Refusal::UnknownToken:
            return "unknown_token";
        case Refusal::NotJoined:
            return "not_joined";
        case Refusal::NotOpen:
            return "not_open";
        case Refusal::AlreadyAnswered:
            return "already_answered";
        case Refusal::BadChoice:
            return "bad_choice";
        case Refusal::TooFast:
            return "too_fast";
    }
    // A value outside the enumerators falls back to the generic reason.
    return "bad_message";
}

ClassGame::ClassGame(ClassGameConfig config, std::function<std::uint64_t()> random64)
    : m_config(std::move(config)), m_random(std::move(random64)) {
    // At least one question and 1 to kMaxPlayersLimit players, so the per-player answer vectors
    // sized from questionCount are never empty.
    m_config.questionCount = std::max(1, m_config.questionCount);
    m_config.maxPlayers = std::clamp(m_config.maxPlayers, 1, kMaxPlayersLimit);
}

std::optional<std::string> ClassGame::cleanName(const std::string& typed) {
    // Any control character rejects the whole name before conversion, rather than being stripped.
    if (hasControl(typed)) return std::nullopt;
    std::string name = interchange::trimBlank(interchange::toWindows1252Range(typed));
    // A no-break space at either end is trimmed as well.
    const std::string nbsp = "\xC2\xA0";
    while (name.size() >= 2 && name.compare(0, 2, nbsp) == 0) name = interchange::trimBlank(name.substr(2));
    // Each strip is followed by trimBlank again, so alternating no-break spaces and whatever
    // trimBlank removes are peeled off until neither remains at that end.
    while (name.size() >= 2 && name.compare(name.size() - 2, 2, nbsp) == 0)
        name = interchange::trimBlank(name.substr(0, name.size() - 2));
    const std::size_t n = charCount(name);
    // Length is counted in characters after trimming, so a name trimmed to nothing fails the lower
    // bound.
    if (n < 1 || n > static_cast<std::size_t>(kNameMaxChars) || interchange::unreadable(name)) return std::nullopt;
    return name;
}

Delivery ClassGame::refuse(ConnectionId conn, Refusal why) {
    return to(conn, OutMessage{"refused", {}}.add("reason", std::string(refusalName(why))));
}

std::vector<Delivery> ClassGame::receive(ConnectionId conn, const std::string& address,
                                         const ClientMessage& m, Millis now) {
    switch (m.kind) {
        case ClientMessage::Kind::Join:
            return join(conn, address, m, now);
        case ClientMessage::Kind::Resume:
            return resume(conn, m);
        case ClientMessage::Kind::Answer:
            return answer(conn, m, now);
        case ClientMessage::Kind::Bet:
            return bet(conn, m);
    }
    // A kind outside the four handled ones is refused rather than ignored.
    return {refuse(conn, Refusal::BadMessage)};
}

void ClassGame::disconnected(ConnectionId conn) {
    const auto it = m_byConnection.find(conn);
    // Connections never joined, or already replaced by attach(), are ignored.
    if (it == m_byConnection.end()) return;
    const int p = it->second;
    // The player keeps its token, so a later resume can reattach it.
    m_byConnection.erase(it);
    m_connectionOf[static_cast<std::size_t>(p)] = 0;
    m_players[static_cast<std::size_t>(p)].connected = false;
}

bool ClassGame::nameTaken(const std::string& name) const {
    const std::string folded = interchange::foldName(name);
    return std::any_of(m_players.begin(), m_players.end(), [&](const ClassPlayer& p) {
        // Removed players are skipped, so a removed player's name may be taken again.
        return !p.removed && interchange::foldName(p.name) == folded;
    });
}

std::string ClassGame::nameVariant(const std::string& name) const {
    for (int k = 2; k < 10000; ++k) {
        const std::string suffix = std::to_string(k);
        // The name is cut so that name plus digits stays within kNameMaxChars characters; a name
        // already at the limit loses its last character to the suffix "2". Digits are one byte
        // each, so suffix.size() counts characters.
        const std::string candidate =
            firstChars(name, static_cast<std::size_t>(kNameMaxChars) - suffix.size()) + suffix;
        if (!nameTaken(candidate)) return candidate;
    }
    // The suggestion is empty when every suffix up to 9999 is taken.
    return {};
}

std::string ClassGame::newToken() {
    for (;;) {
        char text[33];
        // Two 64-bit values, each printed as 16 hex digits, give a 32-character token that exactly
        // fills text with its terminator; a collision with an existing token draws again.
        std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(m_random()),
                      static_cast<unsigned long long>(m_random()));
        if (!m_byToken.count(text)) return text;
    }
}

std::vector<Delivery> ClassGame::join(ConnectionId conn, const std::string& address, const ClientMessage& m,
                                      Millis) {
    // A connection already attached to a player cannot join a second time.
    if (m_byConnection.count(conn)) return {refuse(conn, Refusal::BadMessage)};
    if (std::find(m_bannedAddresses.begin(), m_bannedAddresses.end(), address) != m_bannedAddresses.end())
        return {refuse(conn, Refusal::Removed)};
    // operator[] creates the counter at 0 for a new address; it is kept per address, not per
    // connection, so reconnecting does not reset it.
    int& wrong = m_wrongCodes[address];
    if (wrong >= kWrongCodeLimit) return {refuse(conn, Refusal::TooManyAttempts)};
    if (m.code != m_config.code) {
        ++wrong;
        // The wrong code that brings the count to kWrongCodeLimit is already answered
        // TooManyAttempts, and every later join from that address is refused the same way, even
        // with the right code.
        return {refuse(conn, wrong >= kWrongCodeLimit ? Refusal::TooManyAttempts : Refusal::WrongCode)};
    }
    // The code is checked before registration, so wrong codes are counted even while the game is
    // closed.
    if (!m_registrationOpen || m_phase == Phase::Ended) return {refuse(conn, Refusal::Closed)};
    const std::optional<std::string> name = cleanName(m.name);
    if (!name) return {refuse(conn, Refusal::NameInvalid)};
    if (nameTaken(*name)) {
        Delivery d = refuse(conn, Refusal::NameTaken);
        // The suggestion may be empty when nameVariant found none.
        d.message.add("suggestion", nameVariant(*name));
        return {d};
    }
    // playerCount() leaves out removed players, so a removal frees a place.
    if (playerCount() >= m_config.maxPlayers) return {refuse(conn, Refusal::GameFull)};

    ClassPlayer p;
    p.name = *name;
    p.token = newToken();
    p.address = address;
    // One record per question, indexed by question number minus 1.
    p.answers.resize(static_cast<std::size_t>(m_config.questionCount));
    const int index = static_cast<int>(m_players.size());
    m_byToken.emplace(p.token, index);
    m_players.push_back(std::move(p));
    // The new slot starts with no connection, so attach() finds no old one to drop.
    m_connectionOf.push_back(0);
    return attach(conn, index, true);
}

std::vector<Delivery> ClassGame::resume(ConnectionId conn, const ClientMessage& m) {
    if (m_byConnection.count(conn)) return {refuse(conn, Refusal::BadMessage)};
    const auto it = m_byToken.find(m.token);
    if (it == m_byToken.end()) return {refuse(conn, Refusal::UnknownToken)};
    // A removed player's token is still in m_byToken, so it is refused here with Removed rather
    // than UnknownToken.
    if (m_players[static_cast<std::size_t>(it->second)].removed) return {refuse(conn, Refusal::Removed)};
    return attach(conn, it->second, false);
}

std::vector<Delivery> ClassGame::attach(ConnectionId conn, int player, bool) {
    const auto s = static_cast<std::size_t>(player);
    // An earlier connection still bound to this player is unlinked, so its later messages get
    // NotJoined.
    if (const ConnectionId old = m_connectionOf[s]; old != 0) m_byConnection.erase(old);
    m_connectionOf[s] = conn;
    m_byConnection[conn] = player;
    ClassPlayer& p = m_players[s];
    p.connected = true;
    OutMessage welcome{"welcome", {}};
    welcome.add("token", p.token).add("name", p.name).add("code", m_config.code);
    welcome.add("total", std::int64_t{m_config.questionCount}).add("betting", m_config.betMode);
    // The welcome is followed by the current phase, so a resumed phone catches up on the bet
    // window, question or result it missed.
    return {to(conn, std::move(welcome)), to(conn, phaseMessage(player))};
}

OutMessage ClassGame::phaseMessage(int player) const {
    const ClassPlayer& p = m_players[static_cast<std::size_t>(player)];
    switch (m_phase) {
        case Phase::Lobby:
            return OutMessage{"wait", {}};
        case Phase::Bets: {
            OutMessage m{"bets", {}};
            m.add("q", std::int64_t{m_current}).add("theme", m_question.theme);
            // Bets and Answers resend the player's own bet and choice (0 when not yet answered),
            // so a resumed phone shows them.
            m.add("bet", std::int64_t{p.answers[static_cast<std::size_t>(m_current - 1)].bet});
            return m;
        }
        case Phase::Answers: {
            OutMessage m{"question", {}};
            m.add("q", std::int64_t{m_current}).add("total", std::int64_t{m_config.questionCount});
            m.add("answers", std::vector<std::string>(m_question.answers.begin(), m_question.answers.end()));
            m.add("limit", m_limit);
            m.add("answered", std::int64_t{p.answers[static_cast<std::size_t>(m_current - 1)].choice});
            return m;
        }
        case Phase::Judged:
            return resultMessage(player, ranksByPlayer(false));
        case Phase::Ended:
            break;
    }
    // Ended reaches this point, as does any phase the switch does not return for.
    const std::vector<int> ranks = ranksByPlayer(false);
    OutMessage m{"end", {}};
    m.add("rank", std::int64_t{ranks[static_cast<std::size_t>(player)]})
        .add("players", std::int64_t{playerCount()});
    m.add("pct", std::int64_t{percentageOf(player)});
    if (m_config.betMode) {
        m.add("betPoints", std::int64_t{p.betPoints});
        m.add("betRank", std::int64_t{ranksByPlayer(true)[static_cast<std::size_t>(player)]});
    }
    return m;
}

OutMessage ClassGame::resultMessage(int player, const std::vector<int>& ranks) const {
    const ClassPlayer& p = m_players[static_cast<std::size_t>(player)];
    const AnswerRecord& a = p.answers[static_cast<std::size_t>(m_current - 1)];
    OutMessage m{"result", {}};
    m.add("q", std::int64_t{m_current}).add("correct", std::int64_t{m_correct});
    // A choice of 0 means no answer and is never right, even when m_correct is 0.
    m.add("choice", std::int64_t{a.choice}).add("right", a.choice != 0 && a.choice == m_correct);
    m.add("rank", std::int64_t{ranks[static_cast<std::size_t>(player)]})
        .add("players", std::int64_t{playerCount()});
    m.add("pct", std::int64_t{percentageOf(player)});
    if (m_config.betMode) {
        const bool right = a.choice != 0 && a.choice == m_correct;
        // Points are the bet won or lost on this question; betPoints is the running total that
        // closeAnswers has already updated.
        m.add("points", std::int64_t{right ? a.bet : -a.bet}).add("betPoints", std::int64_t{p.betPoints});
    }
    return m;
}

std::vector<Delivery> ClassGame::answer(ConnectionId conn, const ClientMessage& m, Millis now) {
    const int player = playerOf(conn);
    if (player < 0) return {refuse(conn, Refusal::NotJoined)};
    if (m.choice < 1 || m.choice > 3) return {refuse(conn, Refusal::BadChoice)};
    // The question number must match the open one, so a late answer to an earlier question is
    // refused.
    if (m_phase != Phase::Answers || m.question != m_current) return {refuse(conn, Refusal::NotOpen)};
    // The end is inclusive: with a window opened at 5000 and a limit of 10000, an answer at 15000
    // counts and one at 15001 is refused. A limit of 0 never times out.
    if (m_limit > 0 && now > m_openedAt + m_limit) return {refuse(conn, Refusal::NotOpen)};
    AnswerRecord& a =
        m_players[static_cast<std::size_t>(player)].answers[static_cast<std::size_t>(m_current - 1)];
    // Only the first answer counts; a choice cannot be changed.
    if (a.choice != 0) return {refuse(conn, Refusal::AlreadyAnswered)};
    a.choice = m.choice;
    // Time from the window's opening; closeAnswers adds it to totalTime, which ranking uses
    // alongside the value.
    a.time = std::max<Millis>(0, now - m_openedAt);
    ++m_answersReceived;
    OutMessage ack{"ack", {}};
    ack.add("q", std::int64_t{m_current}).add("choice", std::int64_t{m.choice});
    return {to(conn, std::move(ack))};
}

std::vector<Delivery> ClassGame::bet(ConnectionId conn, const ClientMessage& m) {
    const int player = playerOf(conn);
    if (player < 0) return {refuse(conn, Refusal::NotJoined)};
    if (m.choice < 1 || m.choice > 3) return {refuse(conn, Refusal::BadChoice)};
    if (m_phase != Phase::Bets || m.question != m_current) return {refuse(conn, Refusal::NotOpen)};
    // A bet may be changed as long as the window stays open, and the last one counts; its value, 1
    // to 3, is the stake.
    m_players[static_cast<std::size_t>(player)].answers[static_cast<std::size_t>(m_current - 1)].bet =
        m.choice;
    OutMessage ack{"ack_bet", {}};
    ack.add("q", std::int64_t{m_current}).add("bet", std::int64_t{m.choice});
    return {to(conn, std::move(ack))};
}

std::vector<ConnectionId> ClassGame::connectedPlayers() const {
    std::vector<ConnectionId> out;
    out.reserve(m_byConnection.size());
    // Goes in player index order and skips players without a connection.
    for (std::size_t i = 0; i < m_players.size(); ++i)
        if (m_connectionOf[i] != 0) out.push_back(m_connectionOf[i]);
    return out;
}

std::vector<Delivery> ClassGame::openBets(int number, const QuestionForPhones& question) {
    // Ignored while answers are open, after the end, and for a number outside 1..questionCount,
    // which keeps m_current - 1 a valid index.
    if (m_phase == Phase::Ended || m_phase == Phase::Answers || number < 1 || number > m_config.questionCount)
        return {};
    m_current = number;
    m_question = question;
    m_phase = Phase::Bets;
    OutMessage m{"bets", {}};
    m.add("q", std::int64_t{m_current}).add("theme", m_question.theme).add("bet", std::int64_t{1});
    return {Delivery{connectedPlayers(), std::move(m), false}};
}

std::vector<Delivery> ClassGame::openAnswers(int number, const QuestionForPhones& question, Millis now,
                                             Millis limitMs) {
    if (m_phase == Phase::Ended || m_phase == Phase::Answers || number < 1 || number > m_config.questionCount)
        return {};
    if (m_phase != Phase::Bets || number != m_current) {
        // Without a bet window every bet stays at 1.
        m_current = number;
    }
    m_question = question;
    m_phase = Phase::Answers;
    // m_openedAt and m_limit are what answer() tests for lateness.
    m_openedAt = now;
    m_limit = std::max<Millis>(0, limitMs);
    m_answersReceived = 0;
    OutMessage m{"question", {}};
    m.add("q", std::int64_t{m_current}).add("total", std::int64_t{m_config.questionCount});
    m.add("answers", std::vector<std::string>(question.answers.begin(), question.answers.end()));
    m.add("limit", m_limit).add("answered", std::int64_t{0});
    return {Delivery{connectedPlayers(), std::move(m), false}};
}

std::vector<Delivery> ClassGame::closeAnswers(int correct) {
    // Only an open answer window is judged, so a second close does nothing and scores are never
    // counted twice.
    if (m_phase != Phase::Answers) return {};
    m_phase = Phase::Judged;
    m_correct = correct;
    // m_judged takes the current number, which percentageOf() uses as the count of questions so
    // far.
    m_judged = m_current;
    m_distribution = {};
    for (ClassPlayer& p : m_players) {
        if (p.removed) continue;
        AnswerRecord& a = p.answers[static_cast<std::size_t>(m_current - 1)];
        a.played = true;
        const bool right = a.choice != 0 && a.choice == correct;
        if (a.choice >= 1 && a.choice <= 3) ++m_distribution[static_cast<std::size_t>(a.choice - 1)];
        if (right) ++p.rightCount;
        // Only answered questions add time; an unanswered question still loses its bet, so a bet
        // of 2 with no answer costs 2 points.
        if (a.choice != 0) p.totalTime += a.time;
        if (m_config.betMode) p.betPoints += right ? a.bet : -a.bet;
    }
    const std::vector<int> ranks = ranksByPlayer(false);
    std::vector<Delivery> out;
    for (std::size_t i = 0; i < m_players.size(); ++i)
        if (m_connectionOf[i] != 0)
            out.push_back(to(m_connectionOf[i], resultMessage(static_cast<int>(i), ranks)));
    return out;
}

std::vector<Delivery> ClassGame::endGame() {
    // An answer window that is still open goes through closeAnswers first.
    if (m_phase == Phase::Answers) closeAnswers(m_correct);
    m_phase = Phase::Ended;
    std::vector<Delivery> out;
    for (std::size_t i = 0; i < m_players.size(); ++i)
        if (m_connectionOf[i] != 0) out.push_back(to(m_connectionOf[i], phaseMessage(static_cast<int>(i))));
    return out;
}

std::vector<Delivery> ClassGame::removePlayer(int player) {
    if (player < 0 || player >= static_cast<int>(m_players.size())) return {};
    const auto s = static_cast<std::size_t>(player);
    ClassPlayer& p = m_players[s];
    // Removing a player twice does nothing.
    if (p.removed) return {};
    p.removed = true;
    p.connected = false;
    // The address ban makes join() refuse with Removed; the token stays mapped, but resume()
    // checks the removed flag.
    m_bannedAddresses.push_back(p.address);
    std::vector<Delivery> out;
    if (const ConnectionId conn = m_connectionOf[s]; conn != 0) {
        m_byConnection.erase(conn);
        m_connectionOf[s] = 0;
        // A connected player is sent a removed message and unlinked at once.
        out.push_back(Delivery{{conn}, OutMessage{"removed", {}}, true});
    }
    return out;
}

int ClassGame::playerCount() const {
    return static_cast<int>(
        std::count_if(m_players.begin(), m_players.end(), [](const ClassPlayer& p) { return !p.removed; }));
}

int ClassGame::connectedCount() const { return static_cast<int>(m_byConnection.size()); }

bool ClassGame::everyoneAnswered() const {
    // With nobody connected this is false, so such a window closes only by time or the space bar.
    if (m_phase != Phase::Answers || m_byConnection.empty()) return false;
    // Only connected players are awaited, so a disconnected pupil does not hold the window open.
    for (const auto& [conn, player] : m_byConnection)
        if (m_players[static_cast<std::size_t>(player)]
                .answers[static_cast<std::size_t>(m_current - 1)]
                .choice == 0)
            return false;
    return true;
}

int ClassGame::playerOf(ConnectionId conn) const {
    const auto it = m_byConnection.find(conn);
    return it == m_byConnection.end() ? -1 : it->second;
}

int ClassGame::percentageOf(int player) const {
    // Right answers over the questions judged so far, through vornel::percentage.
    return vornel::percentage(m_players[static_cast<std::size_t>(player)].rightCount, m_judged);
}

std::vector<Standing> ClassGame::ranking(bool byBetPoints) const {
    // Shorter total time first, then the play window's ranking (highest
    // value first, equal values keeping their order). Names are unique in a
    // game, so they lead back to the player.
    std::vector<int> order;
    for (std::size_t i = 0; i < m_players.size(); ++i)
        if (!m_players[i].removed) order.push_back(static_cast<int>(i));
    // The stable sort keeps player index order among equal times before vornel::rank orders by
    // value.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return m_players[static_cast<std::size_t>(a)].totalTime <
               m_players[static_cast<std::size_t>(b)].totalTime;
    });
    std::vector<RankEntry> entries;
    std::unordered_map<std::string, int> byName;
    entries.reserve(order.size());
    for (int i : order) {
        const ClassPlayer& p = m_players[static_cast<std::size_t>(i)];
        entries.push_back({p.name, byBetPoints ? p.betPoints : percentageOf(i)});
        byName.emplace(p.name, i);
    }
    const std::vector<RankEntry> ranked = vornel::rank(std::move(entries));
    std::vector<Standing> out;
    out.reserve(ranked.size());
    for (std::size_t k = 0; k < ranked.size(); ++k) {
        const int i = byName.at(ranked[k].name);
        int place = static_cast<int>(k) + 1;
        if (k > 0) {
            const Standing& before = out.back();
            // A shared place needs both an equal value and an equal total time, and the sorts make
            // such players adjacent. Values 80, 80, 60 at 5000, 5000 and 7000 ms rank 1, 1, 3; at
            // 4000, 5000 and 7000 ms they rank 1, 2, 3.
            if (before.value == ranked[k].value &&
                m_players[static_cast<std::size_t>(before.player)].totalTime ==
                    m_players[static_cast<std::size_t>(i)].totalTime)
                place = before.rank;
        }
        out.push_back({i, place, ranked[k].value});
    }
    return out;
}

std::vector<int> ClassGame::ranksByPlayer(bool byBetPoints) const {
    // Removed players keep rank 0.
    std::vector<int> ranks(m_players.size(), 0);
    for (const Standing& s : ranking(byBetPoints)) ranks[static_cast<std::size_t>(s.player)] = s.rank;
    return ranks;
}

}  // namespace vornel::classroom
