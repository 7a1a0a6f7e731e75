/*
 * Drives ClassGame directly, with no network, through the Room fixture: it builds a game with code
 * 4821 and feeds it client messages, each with a connection id, an address and a server clock
 * time. The tests cover joining, reconnecting with a token, answer windows and their timing, bets,
 * ranking and the result exports. Each test follows the order of calls the game expects: players
 * join, then openBets or openAnswers opens a window, then answers and bets arrive, then
 * closeAnswers scores them. Replies are read from the deliveries that each receive call returns,
 * the first delivery being the reply to the sender.
 */
#include <gtest/gtest.h>

#include <random>

#include "ClassGame.h"
#include "ClassResults.h"

namespace vornel::classroom {
namespace {

using Kind = ClientMessage::Kind;

ClientMessage joinMsg(std::string code, std::string name) {
    ClientMessage m;
    m.kind = Kind::Join;
    m.code = std::move(code);
    m.name = std::move(name);
    return m;
}
ClientMessage resumeMsg(std::string token) {
    ClientMessage m;
    m.kind = Kind::Resume;
    m.token = std::move(token);
    return m;
}
// Answer and Bet messages use the same question and choice fields, so one builder makes both
// kinds.
ClientMessage choiceMsg(Kind kind, int q, int choice) {
    ClientMessage m;
    m.kind = kind;
    m.question = q;
    m.choice = choice;
    return m;
}

// Only the three answer texts and a category go out with a question; which choice is right reaches
// the game only later, as the argument of closeAnswers.
const QuestionForPhones kQuestion{{"Paris", "Lyon", "Lille"}, "Géographie"};

// A game with code 4821 and a seeded token source.
struct Room {
    // engine is declared before game, so it is built first and the token lambda never calls an
    // unseeded engine; the fixed seed 7 gives the same tokens on every run.
    explicit Room(int questions = 3, bool betting = false, int maxPlayers = 60)
        : engine(7), game({"4821", questions, betting, maxPlayers}, [this] { return engine(); }) {}

    std::vector<Delivery> send(ConnectionId conn, const ClientMessage& m, Millis now = 0,
                               const std::string& address = "") {
        // Unless an address is given, each connection gets its own address 10.0.0.<conn>, so the
        // per-address limits only matter in tests that pass a shared address.
        return game.receive(conn, address.empty() ? "10.0.0." + std::to_string(conn) : address, m, now);
    }
    // Joins and returns the token.
    std::string join(ConnectionId conn, const std::string& name) {
        const auto out = send(conn, joinMsg("4821", name));
        EXPECT_EQ(out.at(0).message.kind, "welcome") << name;
        return out.at(0).message.text("token");
    }
    std::string reply(ConnectionId conn, const ClientMessage& m, Millis now = 0) {
        const auto out = send(conn, m, now);
        // Reduces the reply to one word: empty when nothing came back, the reason for a refusal,
        // otherwise the kind of the first message.
        return out.empty()                        ? ""
               : out[0].message.kind == "refused" ? out[0].message.text("reason")
                                                  : out[0].message.kind;
    }
    void question(int n, int correct, const std::vector<std::pair<ConnectionId, int>>& answers,
                  Millis limit = 0) {
        game.openAnswers(n, kQuestion, 1000, limit);
        // The window opens at 1000 and each answer arrives at 1000 + 100 × choice, so the recorded
        // time is 100 ms per choice number; for example, choice 2 takes 200 ms.
        for (auto [conn, choice] : answers)
            send(conn, choiceMsg(Kind::Answer, n, choice), 1000 + 100 * choice);
        game.closeAnswers(correct);
    }

    std::mt19937_64 engine;
    ClassGame game;
};

TEST(ClassJoin, namesAndCodesAreCheckedInOrder) {
    struct Case {
        const char* code;
        std::string name;
        const char* reply;
        const char* shown;  // the name kept, for a welcome
    };
    // At most four players. Léa and the three welcomes below fill the game, so the last Zoé gets
    // game_full and the count ends at 4.
    Room room(3, false, 4);
    room.join(1, "Léa");
    const Case cases[] = {
        {"4821", "  Hugo  ", "welcome", "Hugo"},
        {"4822", "Zoé", "wrong_code", nullptr},
        {"4821", "", "name_invalid", nullptr},
        {"4821", "   ", "name_invalid", nullptr},
        {"4821", "Jean\tPaul", "name_invalid", nullptr},
        {"4821",
         "A\xC2\x85"
         "B",
         "name_invalid", nullptr},                              // C1 control
        {"4821", "abcdefghijklmnop", "name_invalid", nullptr},  // 16 characters
        {"4821", "≤ 🙂 ≥", "name_invalid", nullptr},              // nothing of it reads in the code page
        {"4821", "LÉA", "name_taken", nullptr},
        {"4821", "<b>x</b>&amp;", "welcome", "<b>x</b>&amp;"},      // 13 characters, kept as typed
        {"4821", "ÉéÈèÀàÇçÔôÛûÎîË", "welcome", "ÉéÈèÀàÇçÔôÛûÎîË"},  // 15 characters
        {"4821", "Zoé", "game_full", nullptr},
    };
    // Ids start at 11, so every case joins from a new connection and therefore a new address; no
    // address ever builds up wrong codes.
    ConnectionId conn = 10;
    for (const Case& c : cases) {
        const auto out = room.send(++conn, joinMsg(c.code, c.name));
        const OutMessage& m = out.at(0).message;
        // A refusal is checked by its reason, any other reply by its kind.
        EXPECT_EQ(m.kind == "refused" ? m.text("reason") : m.kind, c.reply) << c.name;
        if (c.shown) {
            EXPECT_EQ(m.text("name"), c.shown);
        }
    }
    EXPECT_EQ(room.game.playerCount(), 4);
}

TEST(ClassJoin, takenNameOffersAVariantWithinFifteenCharacters) {
    Room room;
    room.join(1, "Léa");
    room.join(2, "Léa2");
    room.join(3, "Maximilien-Éloi");
    // Léa and Léa2 are both taken, so the suggestion for léa is léa3. It keeps the casing that was
    // typed.
    auto out = room.send(4, joinMsg("4821", "léa"));
    EXPECT_EQ(out[0].message.text("suggestion"), "léa3");
    // Maximilien-Éloi is taken even without its accent. Appending 2 to a fifteen-character name
    // would exceed the limit, so the 2 replaces the last character instead.
    out = room.send(5, joinMsg("4821", "maximilien-eloi"));
    EXPECT_EQ(out[0].message.text("suggestion"), "maximilien-elo2");
}

TEST(ClassJoin, charactersOutsideWindows1252AreReplacedLikeTheImporter) {
    Room room;
    const auto out = room.send(1, joinMsg("4821", "Zoë – Œil ≤ 🙂"));
    ASSERT_EQ(out[0].message.kind, "welcome");
    // ≤ is not in the code page and has no letters: a placeholder; the emoji is dropped.
    EXPECT_EQ(out[0].message.text("name"), "Zoë – Œil ¤");
}

TEST(ClassJoin, wrongCodesFromOneAddressAreLimited) {
    Room room;
    // kWrongCodeLimit − 1 wrong codes from one address are each refused as plain wrong_code. The
    // next attempt reaches the limit.
    for (int i = 1; i < kWrongCodeLimit; ++i)
        EXPECT_EQ(
            room.send(i, joinMsg(std::to_string(1000 + i), "X"), 0, "10.1.1.1")[0].message.text("reason"),
            "wrong_code");
    EXPECT_EQ(room.send(50, joinMsg("1111", "X"), 0, "10.1.1.1")[0].message.text("reason"),
              "too_many_attempts");
    // Even the right code is now refused from there; other addresses join.
    EXPECT_EQ(room.send(51, joinMsg("4821", "X"), 0, "10.1.1.1")[0].message.text("reason"),
              "too_many_attempts");
    EXPECT_EQ(room.send(52, joinMsg("4821", "X"), 0, "10.1.1.2")[0].message.kind, "welcome");
}

TEST(ClassJoin, closedRegistrationRefusesNewcomersButNotReturningPlayers) {
    Room room;
    const std::string token = room.join(1, "Léa");
    room.game.closeRegistration();
    EXPECT_EQ(room.reply(2, joinMsg("4821", "Hugo")), "closed");
    // Léa drops first, so her resume comes from a new connection. A token gets past closed
    // registration, but a join does not.
    room.game.disconnected(1);
    EXPECT_EQ(room.reply(3, resumeMsg(token)), "welcome");
}

TEST(ClassJoin, tokensAreUniqueAnd128Bits) {
    Room room;
    const std::string a = room.join(1, "A"), b = room.join(2, "B");
    // 32 lowercase hex digits carry 128 bits, at four bits per digit.
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
}

TEST(ClassReconnect, theTokenBringsBackTheSamePlayerWithTheScore) {
    Room room;
    const std::string token = room.join(1, "Léa");
    room.join(2, "Hugo");
    // The right answer is 2. Léa chooses 2 and Hugo chooses 1, so only Léa is right and she ranks
    // first.
    room.question(1, 2, {{1, 2}, {2, 1}});
    room.game.disconnected(1);
    EXPECT_EQ(room.game.connectedCount(), 1);
    const auto out = room.send(9, resumeMsg(token));
    // A resume returns the welcome first, then the message of the current phase, which here is the
    // result of the closed question.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].message.text("name"), "Léa");
    EXPECT_EQ(out[1].message.kind, "result");  // the phase it came back to
    EXPECT_EQ(out[1].message.number("rank"), 1);
    EXPECT_EQ(room.game.players()[0].rightCount, 1);
    EXPECT_EQ(room.game.playerCount(), 2);
}

TEST(ClassReconnect, aSecondConnectionWithTheTokenTakesOverTheFirst) {
    Room room;
    const std::string token = room.join(1, "Léa");
    // Connection 1 is still open when connection 2 resumes with the same token. From then on only
    // connection 2 acts for Léa.
    room.send(2, resumeMsg(token));
    room.game.openAnswers(1, kQuestion, 0, 0);
    EXPECT_EQ(room.reply(1, choiceMsg(Kind::Answer, 1, 1)), "not_joined");
    EXPECT_EQ(room.reply(2, choiceMsg(Kind::Answer, 1, 1)), "ack");
}

TEST(ClassReconnect, unknownAndRemovedTokensAreRefused) {
    Room room;
    const std::string token = room.join(1, "Léa");
    room.join(2, "Hugo");
    // The argument is the player's index, and Léa is index 0 as the first to join. The single
    // delivery goes to her connection and asks for it to be closed.
    const auto removed = room.game.removePlayer(0);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].message.kind, "removed");
    EXPECT_TRUE(removed[0].closeAfter);
    EXPECT_EQ(room.reply(3, resumeMsg(token)), "removed");
    // The token is well formed, with 32 hex digits, but the game never issued it.
    EXPECT_EQ(room.reply(4, resumeMsg(std::string(32, 'a'))), "unknown_token");
    // The removed phone's address may not join under another name.
    EXPECT_EQ(room.send(5, joinMsg("4821", "Léa bis"), 0, "10.0.0.1")[0].message.text("reason"), "removed");
    EXPECT_EQ(room.game.playerCount(), 1);
    EXPECT_EQ(room.game.ranking().size(), 1u);
}

TEST(ClassAnswers, oneAnswerPerQuestionWithinTheWindowByTheServerClock) {
    struct Case {
        const char* what;
        ConnectionId conn;
        ClientMessage message;
        Millis now;
        const char* reply;
    };
    Room room;
    room.join(1, "Léa");
    room.join(2, "Hugo");
    room.join(3, "Inès");
    EXPECT_EQ(room.reply(1, choiceMsg(Kind::Answer, 1, 1), 500), "not_open");  // before the window
    // The window opens at 1000 with a 20000 ms limit, so it accepts answers up to 21000 inclusive.
    room.game.openAnswers(1, kQuestion, 1000, 20000);
    const Case cases[] = {
        {"first answer", 1, choiceMsg(Kind::Answer, 1, 2), 1500, "ack"},
        {"second answer", 1, choiceMsg(Kind::Answer, 1, 3), 1600, "already_answered"},
        {"another question", 2, choiceMsg(Kind::Answer, 2, 1), 1700, "not_open"},
        {"bad choice", 2, choiceMsg(Kind::Answer, 1, 4), 1700, "bad_choice"},
        {"not joined", 99, choiceMsg(Kind::Answer, 1, 1), 1700, "not_joined"},
        {"bet in the answer window", 2, choiceMsg(Kind::Bet, 1, 2), 1700, "not_open"},
        {"last millisecond", 2, choiceMsg(Kind::Answer, 1, 1), 21000, "ack"},
        {"after the deadline", 3, choiceMsg(Kind::Answer, 1, 1), 21001, "not_open"},
    };
    for (const Case& c : cases) EXPECT_EQ(room.reply(c.conn, c.message, c.now), c.reply) << c.what;
    // Only two answers count: Léa's first and Hugo's last-millisecond answer.
    EXPECT_EQ(room.game.answersReceived(), 2);
    room.game.closeAnswers(2);
    EXPECT_EQ(room.reply(3, choiceMsg(Kind::Answer, 1, 1), 1800), "not_open");  // closed by the teacher
    const auto& p = room.game.players();
    EXPECT_EQ(p[0].answers[0].choice, 2);
    // The time is measured from the opening of the window: 1500 − 1000 = 500 ms.
    EXPECT_EQ(p[0].answers[0].time, 500);
    EXPECT_EQ(p[0].rightCount, 1);
    EXPECT_EQ(p[1].rightCount, 0);
    // Counts for choices 1, 2 and 3: Hugo chose 1 and Léa chose 2.
    EXPECT_EQ(room.game.distribution(), (std::array<int, 3>{1, 1, 0}));
}

TEST(ClassAnswers, windowWithoutLimitWaitsForEveryConnectedPlayer) {
    Room room;
    room.join(1, "Léa");
    room.join(2, "Hugo");
    room.join(3, "Inès");
    room.game.disconnected(3);
    room.game.openAnswers(1, kQuestion, 0, 0);
    // With a limit of 0 the window has no deadline, so an answer 999999 ms after opening is still
    // accepted.
    EXPECT_EQ(room.reply(1, choiceMsg(Kind::Answer, 1, 1), 999999), "ack");
    EXPECT_FALSE(room.game.everyoneAnswered());
    room.send(2, choiceMsg(Kind::Answer, 1, 3));
    EXPECT_TRUE(room.game.everyoneAnswered());  // the disconnected pupil is not waited for
}

TEST(ClassAnswers, lateJoinerStartsAtTheCurrentQuestion) {
    Room room(3);
    room.join(1, "Léa");
    room.question(1, 1, {{1, 1}});
    // Question 2 is open when Hugo joins, so his welcome is followed by the question itself and he
    // can answer it.
    room.game.openAnswers(2, kQuestion, 5000, 0);
    const auto out = room.send(2, joinMsg("4821", "Hugo"));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].message.kind, "question");
    EXPECT_EQ(out[1].message.number("q"), 2);
    EXPECT_EQ(room.reply(2, choiceMsg(Kind::Answer, 2, 3), 5100), "ack");
    room.game.closeAnswers(3);
    // The percentage is the game's: right answers over the questions played.
    EXPECT_EQ(room.game.percentageOf(1), 50);
    EXPECT_FALSE(room.game.players()[1].answers[0].played);
    EXPECT_TRUE(room.game.players()[1].answers[1].played);
}

TEST(ClassAnswers, messagesBeforeTheCloseNeverCarryTheRightAnswer) {
    Room room;
    room.join(1, "Léa");
    std::vector<Delivery> before = room.game.openAnswers(1, kQuestion, 0, 0);
    for (const auto& d : room.send(1, choiceMsg(Kind::Answer, 1, 2))) before.push_back(d);
    for (const auto& d : room.send(2, joinMsg("4821", "Hugo"))) before.push_back(d);
    for (const Delivery& d : before) {
        // find returns null when the message has no such field.
        EXPECT_EQ(d.message.find("correct"), nullptr) << d.message.kind;
        EXPECT_EQ(d.message.find("right"), nullptr) << d.message.kind;
    }
    const auto after = room.game.closeAnswers(2);
    // There is one result per player, and Léa's comes first.
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].message.number("correct"), 2);
}

TEST(ClassBetting, betsDefaultToOneAndBookPlusOrMinusTheBet) {
    struct Case {
        const char* name;
        std::vector<int> bets;  // bets sent in the window, the last counts
        int answer;             // 0 = none
        int points;
    };
    const Case cases[] = {
        {"Sans pari", {}, 1, 1},   {"Gagne trois", {3}, 1, 3}, {"Change", {3, 2}, 1, 2},
        {"Perd deux", {2}, 2, -2}, {"Muet", {2}, 0, -2},
    };
    // A single question, with betting on.
    Room room(1, true);
    ConnectionId conn = 0;
    for (const Case& c : cases) room.join(++conn, c.name);
    room.game.openBets(1, kQuestion);
    conn = 0;
    for (const Case& c : cases) {
        ++conn;
        for (int b : c.bets) EXPECT_EQ(room.reply(conn, choiceMsg(Kind::Bet, 1, b)), "ack_bet");
    }
    room.game.openAnswers(1, kQuestion, 0, 0);
    // Bets are refused once the answer window opens.
    EXPECT_EQ(room.reply(2, choiceMsg(Kind::Bet, 1, 1)), "not_open");  // bets are frozen
    conn = 0;
    for (const Case& c : cases) {
        ++conn;
        if (c.answer) room.send(conn, choiceMsg(Kind::Answer, 1, c.answer));
    }
    // The right answer is 1. A right answer adds the bet; a wrong or missing answer subtracts it.
    // Sans pari never bet, so it counts as a bet of 1 and gains 1.
    const auto results = room.game.closeAnswers(1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(room.game.players()[i].betPoints, cases[i].points) << cases[i].name;
        // Results follow join order, so index i is both the player and the case.
        EXPECT_EQ(results[i].message.number("points"), cases[i].points) << cases[i].name;
    }
    // Passing true ranks by bet points, so the last entry's value is the lowest score, −2.
    const auto ranking = room.game.ranking(true);
    EXPECT_EQ(room.game.players()[static_cast<std::size_t>(ranking[0].player)].name, "Gagne trois");
    EXPECT_EQ(ranking.back().value, -2);
}

TEST(ClassRanking, percentageFirstThenShorterTotalTimeAndSharedPlaces) {
    Room room(2);
    for (ConnectionId c = 1; c <= 4; ++c) room.join(c, "P" + std::to_string(c));
    // Question 1 (right: 1). Times: P1 100 ms, P2 300, P3 100, P4 no answer.
    room.game.openAnswers(1, kQuestion, 0, 0);
    room.send(1, choiceMsg(Kind::Answer, 1, 1), 100);
    room.send(2, choiceMsg(Kind::Answer, 1, 1), 300);
    room.send(3, choiceMsg(Kind::Answer, 1, 1), 100);
    room.game.closeAnswers(1);
    // Question 2 (right: 2): P4 right.
    room.game.openAnswers(2, kQuestion, 1000, 0);
    room.send(4, choiceMsg(Kind::Answer, 2, 2), 1900);
    room.send(1, choiceMsg(Kind::Answer, 2, 3), 1050);
    room.send(3, choiceMsg(Kind::Answer, 2, 1), 1050);
    room.game.closeAnswers(2);
    const auto r = room.game.ranking();
    std::vector<std::pair<std::string, int>> seen;
    for (const Standing& s : r)
        seen.emplace_back(room.game.players()[static_cast<std::size_t>(s.player)].name, s.rank);
    // P1 and P3: 50% in 150 ms, sharing first place; P4 50% in 900 ms; P2 50% in 300 ms.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"P1", 1}, {"P3", 1}, {"P2", 3}, {"P4", 4}}));
    // A standing's value here is the percentage.
    EXPECT_EQ(r[0].value, 50);
}

TEST(ClassResults, csvHasOneRowPerPupilInRankingOrder) {
    Room room(2);
    room.join(1, "Léa");
    room.join(2, "=SOMME(A1)");
    room.question(1, 2, {{1, 2}, {2, 1}});  // times 200 and 100 ms
    room.join(3, "Le \"chef\"");
    room.question(2, 1, {{1, 1}, {3, 1}});
    // Fields are separated by semicolons, seconds use a decimal comma, and rows end with CRLF.
    // Quotes in a name are doubled and the field is quoted, and a name that starts with = gets an
    // apostrophe in front. A question the game played before someone joined leaves both cells
    // empty. A question they saw but did not answer gives choice 0 and an empty time.
    EXPECT_EQ(
        resultsCsv(room.game),
        "\xEF\xBB\xBF"
        "Nom;Bonnes réponses;Pourcentage;Points de pari;Temps total (s);Q1 réponse;Q1 temps (s);Q2 réponse;"
        "Q2 temps (s)\r\n"
        "Léa;2;100;0;0,30;2;0,20;1;0,10\r\n"
        "\"Le \"\"chef\"\"\";1;50;0;0,10;;;1;0,10\r\n"
        "'=SOMME(A1);0;0;0;0,10;1;0,10;0;\r\n");
    const std::string html = resultsHtml(room.game, "BASE.QZB", "2026-12-13", "14h05");
    // The HTML table escapes the quotes in the name.
    EXPECT_NE(html.find("<td>Le &quot;chef&quot;</td>"), std::string::npos);
    // The directory and the .QZB extension are dropped, and both É and the space become one
    // underscore each.
    EXPECT_EQ(resultsStem("2026-12-13", "14h05", "Mes banques/CINÉ 2.QZB"), "classe_2026-12-13_14h05_CIN__2");
}

}  // namespace
}  // namespace vornel::classroom
