/*
 * Runs a ClassGame behind a real ClassServer listening on the local host, and exercises it over
 * sockets. PhoneClient plays the part of a phone on the WebSocket side, while raw TCP requests
 * probe the HTTP side. Each test calls a phase method on the game and hands the returned
 * deliveries to server->deliver. It then spins the Qt event loop through QTest::qWaitFor or
 * PhoneClient::waitFor until the phones have seen the result. The tests cover a full
 * three-question game, reconnecting, refusal of malformed or abusive input, and which files the
 * HTTP side serves.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpSocket>
#include <random>

#include "ClassServer.h"
#include "PhoneClient.h"

namespace vornel::classroom {
namespace {

// Creates one QCoreApplication for the whole test binary on the first call. The argc and argv it
// receives are static because Qt requires them to outlive the application object.
QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "classroom_server_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

QJsonObject joinMsg(const QString& code, const QString& name) {
    return {{"type", "join"}, {"code", code}, {"name", name}};
}
QJsonObject answerMsg(int q, int choice) { return {{"type", "answer"}, {"q", q}, {"choice", choice}}; }

// A class game served on 127.0.0.1 on a free port.
struct Classroom {
    // The engine is seeded with 11 and the game uses code 2468, three questions and no bets.
    explicit Classroom(int maxPlayers = 60, ServerLimits limits = {})
        : engine(11), game({"2468", 3, false, maxPlayers}, [this] { return engine(); }) {
        app();
        // Port 0 so the server listens on a free port, which port() then reports.
        limits.firstPort = 0;
        // The server's player limit is set to match the game's.
        limits.maxPlayers = maxPlayers;
        server = std::make_unique<ClassServer>(game, limits);
        EXPECT_TRUE(server->start(QHostAddress::LocalHost));
    }
    std::unique_ptr<PhoneClient> phone(const QString& name) {
        auto p = std::make_unique<PhoneClient>(server->port());
        EXPECT_TRUE(p->waitConnected());
        p->send(joinMsg("2468", name));
        // waitFor gives the index of the message or a negative value, so the check requires at
        // least 0.
        EXPECT_GE(p->waitFor("welcome"), 0) << name.toStdString();
        return p;
    }
    // A raw HTTP exchange: the whole answer, or what came before the close.
    QByteArray http(const QByteArray& request) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, server->port());
        EXPECT_TRUE(s.waitForConnected(5000));
        s.write(request);
        QByteArray reply;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                reply += s.readAll();
                // Stop waiting when the server closes, or when the headers are complete and as
                // many body bytes have arrived as Content-Length says.
                return s.state() == QAbstractSocket::UnconnectedState ||
                       (reply.contains("\r\n\r\n") &&
                        reply.size() >= headerEnd(reply) + contentLength(reply));
            },
            5000));
        return reply + s.readAll();
    }
    // Adding 4 skips the blank line that ends the headers; callers only use this after checking
    // that the blank line is present.
    static qsizetype headerEnd(const QByteArray& r) { return r.indexOf("\r\n\r\n") + 4; }
    static qsizetype contentLength(const QByteArray& r) {
        const qsizetype at = r.toLower().indexOf("content-length:");
        // 15 is the length of "content-length:". Lowercasing the reply makes the header match
        // regardless of case, and a missing header counts as a body of 0.
        return at < 0 ? 0 : r.mid(at + 15, r.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
    }

    std::mt19937_64 engine;
    ClassGame game;
    std::unique_ptr<ClassServer> server;
};

const QuestionForPhones kQuestions[3] = {
    {{"Paris", "Lyon", "Lille"}, ""},
    {{"Rouge", "Vert", "Bleu"}, ""},
    {{"1515", "1789", "1848"}, ""},
};
// The right choice for each question, in order.
const int kCorrect[3] = {1, 3, 2};

TEST(ClassServer, threeQuestionsWithSeveralPhonesAndNoEarlyRightAnswer) {
    Classroom room;
    std::vector<std::unique_ptr<PhoneClient>> phones;
    for (const char* name : {"Léa", "Hugo", "Inès"}) phones.push_back(room.phone(QString::fromUtf8(name)));
    // Each phone's choices for the three questions (0 = none).
    const int choices[3][3] = {{1, 3, 2}, {2, 3, 0}, {1, 1, 2}};
    for (int q = 1; q <= 3; ++q) {
        std::vector<std::size_t> before;
        // Message counts before the question, so each waitFor looks only at messages that arrive
        // afterwards.
        for (auto& p : phones) before.push_back(p->messages.size());
        room.server->deliver(room.game.openAnswers(q, kQuestions[q - 1], room.server->now(), 0));
        for (std::size_t i = 0; i < phones.size(); ++i) {
            ASSERT_GE(phones[i]->waitFor("question", before[i]), 0);
            if (choices[i][q - 1]) phones[i]->send(answerMsg(q, choices[i][q - 1]));
        }
        // Hugo does not answer question 3, so only two answers are expected there.
        const int expected = q == 3 ? 2 : 3;
        // Waiting until the game holds every answer means the check below also covers the acks
        // sent before the close.
        ASSERT_TRUE(QTest::qWaitFor([&] { return room.game.answersReceived() == expected; }, 5000));
        // Everything a phone received before the close, byte for byte.
        for (auto& p : phones)
            for (const QString& text : p->raw) {
                EXPECT_FALSE(text.contains("correct")) << text.toStdString();
                EXPECT_FALSE(text.contains("\"right\"")) << text.toStdString();
            }
        // Clearing the raw texts keeps the next check to this question's messages only.
        for (auto& p : phones) p->raw.clear();
        room.server->deliver(room.game.closeAnswers(kCorrect[q - 1]));
        for (std::size_t i = 0; i < phones.size(); ++i) {
            const int at = phones[i]->waitFor("result", before[i]);
            ASSERT_GE(at, 0);
            EXPECT_EQ(phones[i]->messages[static_cast<std::size_t>(at)].value("correct").toInt(),
                      kCorrect[q - 1]);
        }
        for (auto& p : phones) p->raw.clear();
    }
    room.server->deliver(room.game.endGame());
    // Léa 3 of 3, Inès 2 of 3, Hugo 1 of 3 (he did not answer the last).
    const char* names[] = {"Léa", "Hugo", "Inès"};
    // Percentages are truncated: Inès has 2 of 3, which gives 66, and Hugo has 1 of 3, which gives
    // 33.
    const int ranks[] = {1, 3, 2}, pcts[] = {100, 33, 66};
    for (std::size_t i = 0; i < 3; ++i) {
        const int at = phones[i]->waitFor("end");
        ASSERT_GE(at, 0) << names[i];
        const QJsonObject end = phones[i]->messages[static_cast<std::size_t>(at)];
        EXPECT_EQ(end.value("rank").toInt(), ranks[i]) << names[i];
        EXPECT_EQ(end.value("pct").toInt(), pcts[i]) << names[i];
        EXPECT_EQ(end.value("players").toInt(), 3);
    }
}

TEST(ClassServer, reconnectWithTheTokenKeepsTheScore) {
    Classroom room;
    auto lea = room.phone("Léa");
    const QString token = lea->messages[0].value("token").toString();
    room.server->deliver(room.game.openAnswers(1, kQuestions[0], room.server->now(), 0));
    lea->send(answerMsg(1, 1));
    ASSERT_GE(lea->waitFor("ack"), 0);
    // The socket is dropped at once, with no closing handshake, and the server must notice the
    // loss by itself.
    lea->socket.abort();
    ASSERT_TRUE(QTest::qWaitFor([&] { return room.game.connectedCount() == 0; }, 5000));
    // The answer window closes while Léa is away; her result reaches her on resume.
    room.server->deliver(room.game.closeAnswers(1));
    PhoneClient back(room.server->port());
    ASSERT_TRUE(back.waitConnected());
    back.send({{"type", "resume"}, {"token", token}});
    const int at = back.waitFor("result");
    ASSERT_GE(at, 0);
    // Léa chose 1, the right answer to question 1.
    EXPECT_TRUE(back.messages[static_cast<std::size_t>(at)].value("right").toBool());
    EXPECT_EQ(room.game.playerCount(), 1);
}

TEST(ClassServer, badInputsAreRefusedWhileOthersPlay) {
    ServerLimits limits;
    limits.connectionsPerAddress = 100;  // every phone of the test comes from 127.0.0.1
    // The game and the server both accept four players at most.
    Classroom room(4, limits);
    auto lea = room.phone("Léa");
    room.server->deliver(room.game.openAnswers(1, kQuestions[0], room.server->now(), 0));
    ASSERT_GE(lea->waitFor("question"), 0);

    struct Case {
        const char* what;
        std::function<void(PhoneClient&)> act;
        const char* reason;
    };
    const Case cases[] = {
        {"oversized", [](PhoneClient& p) { p.sendText(QString(2000, 'x')); }, "too_long"},
        {"not JSON", [](PhoneClient& p) { p.sendText("{{{"); }, "bad_message"},
        {"unknown kind",
         [](PhoneClient& p) {
             p.send({{"type", "admin"}});
         },
         "unknown_kind"},
        {"binary", [](PhoneClient& p) { p.socket.sendBinaryMessage("\x01\x02"); }, "bad_message"},
        {"answer without joining", [](PhoneClient& p) { p.send(answerMsg(1, 1)); }, "not_joined"},
        {"forged token",
         [](PhoneClient& p) {
             p.send({{"type", "resume"}, {"token", QString(32, 'a')}});
         },
         "unknown_token"},
    };
    // Each case runs on a fresh connection, so one refusal does not affect the next case.
    for (const Case& c : cases) {
        PhoneClient bad(room.server->port());
        ASSERT_TRUE(bad.waitConnected()) << c.what;
        c.act(bad);
        const int at = bad.waitFor("refused");
        ASSERT_GE(at, 0) << c.what;
        EXPECT_EQ(bad.messages[static_cast<std::size_t>(at)].value("reason").toString(), c.reason) << c.what;
    }

    // A flood: refused for speed, then cut off; nothing it sent counted.
    {
        auto flood = room.phone("Flot");
        for (int i = 0; i < 200; ++i) flood->send(answerMsg(1, 2));
        EXPECT_GE(flood->waitFor("refused"), 0);
        // After refusing the flood, the server closes the connection.
        EXPECT_TRUE(QTest::qWaitFor([&] { return flood->closed; }, 5000));
        EXPECT_EQ(room.game.answersReceived(), 1);  // its first answer only
    }
    // Too many players: four at most.
    auto b = room.phone("B");
    // Léa, Flot, B and C make four; the cut-off Flot still holds a place, so D is refused.
    auto c = room.phone("C");
    PhoneClient extra(room.server->port());
    ASSERT_TRUE(extra.waitConnected());
    extra.send(joinMsg("2468", "D"));
    ASSERT_GE(extra.waitFor("refused"), 0);
    EXPECT_EQ(extra.last().value("reason").toString(), "game_full");
    // Wrong codes, until the address is stopped.
    PhoneClient guesser(room.server->port());
    ASSERT_TRUE(guesser.waitConnected());
    // kWrongCodeLimit joins from one address: all but the last are refused as wrong_code.
    for (int code = 1000; code < 1000 + kWrongCodeLimit; ++code)
        guesser.send(joinMsg(QString::number(code), "X"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return guesser.messages.size() == std::size_t(kWrongCodeLimit); }, 5000));
    EXPECT_EQ(guesser.last().value("reason").toString(), "too_many_attempts");

    // Léa plays on, untouched by all of it.
    lea->send(answerMsg(1, 1));
    const int ack = lea->waitFor("ack");
    ASSERT_GE(ack, 0);
    // Two answers in all: Léa's and the flood's first.
    EXPECT_EQ(room.game.answersReceived(), 2);
}

TEST(ClassServer, onlyThePageFilesAreServedWithTheirPolicy) {
    Classroom room;
    const QByteArray page = room.http("GET /?code=2468 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_TRUE(page.startsWith("HTTP/1.1 200")) << page.left(200).toStdString();
    EXPECT_TRUE(page.contains("Content-Security-Policy: default-src 'none'; script-src 'self'"));
    // connect-src allows the page to open its WebSocket back to the server's address.
    EXPECT_TRUE(page.contains("connect-src 'self' ws://127.0.0.1;"));
    EXPECT_TRUE(page.contains("id=\"rejoindre\""));
    EXPECT_TRUE(room.http("GET /app.js HTTP/1.1\r\nHost: x\r\n\r\n").startsWith("HTTP/1.1 200"));
    struct Case {
        QByteArray request;
        QByteArray status;
    };
    // Only / and /app.js are served. Plain and percent-encoded traversal, directory paths, other
    // file names and a plain GET on /ws all get 404, while POST gets 405. Every reply, error or
    // not, carries the policy header.
    const Case cases[] = {
        {"GET /../../etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 404"},
        {"GET /%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 404"},
        {"GET /classroom/ HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 404"},
        {"GET /index.html HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 404"},
        {"GET /ws HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 404"},
        {"GET /:/classroom/app.js HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 404"},
        {"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\nab", "HTTP/1.1 405"},
    };
    for (const Case& c : cases) {
        const QByteArray reply = room.http(c.request);
        EXPECT_TRUE(reply.startsWith(c.status))
            << c.request.toStdString() << " -> " << reply.left(80).toStdString();
        EXPECT_TRUE(reply.contains("Content-Security-Policy")) << c.request.toStdString();
        EXPECT_FALSE(reply.contains("root:")) << c.request.toStdString();
    }
    // Oversized headers: the connection is cut without an answer.
    const QByteArray big = "GET / HTTP/1.1\r\nHost: x\r\nX-Pad: " + QByteArray(20000, 'a') + "\r\n\r\n";
    // The reply may be empty, since the connection is cut, but it must never be a 200.
    EXPECT_FALSE(room.http(big).startsWith("HTTP/1.1 200"));
    // A WebSocket on another path is closed.
    PhoneClient wrongPath(room.server->port(), "/autre");
    EXPECT_TRUE(QTest::qWaitFor([&] { return wrongPath.closed; }, 5000));
    // Once the wrong-path socket is closed, the server counts no open connection left over from
    // the HTTP requests either.
    EXPECT_EQ(room.server->openConnections(), 0);
}

}  // namespace
}  // namespace vornel::classroom
