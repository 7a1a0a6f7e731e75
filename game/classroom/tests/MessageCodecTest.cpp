/*
 * Table-driven tests for the classroom wire codec and the rate limiter. The helper `outcome` turns
 * each parse result into one short string, so a single table can list inputs beside their expected
 * readings or refusal names. The writer test parses `writeMessage` output back through
 * QJsonDocument, which checks escaping and UTF-8 by round trip. The limiter test steps a
 * caller-supplied millisecond clock forward, and once backward, to check burst, refill and cap.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "MessageCodec.h"
#include "RateLimiter.h"

namespace vornel::classroom {
namespace {

// Gives the refusal's name when the codec refuses, else the kind and its fields joined by spaces;
// "?" is returned only if `kind` holds a value that no case handles.
std::string outcome(std::string_view bytes) {
    const auto r = readClientMessage(bytes);
    if (const auto* why = std::get_if<Refusal>(&r)) return refusalName(*why);
    const ClientMessage& m = std::get<ClientMessage>(r);
    switch (m.kind) {
        case ClientMessage::Kind::Join:
            return "join " + m.code + " " + m.name;
        case ClientMessage::Kind::Resume:
            return "resume " + m.token;
        case ClientMessage::Kind::Answer:
            return "answer " + std::to_string(m.question) + " " + std::to_string(m.choice);
        case ClientMessage::Kind::Bet:
            return "bet " + std::to_string(m.question) + " " + std::to_string(m.choice);
    }
    return "?";
}

TEST(MessageCodec, readsTheFourKindsAndRefusesEverythingElse) {
    const std::string token(32, 'f');
    // Each pair is raw input and expected `outcome`: field order does not matter, markup in a name
    // passes through unchanged, wrongly typed or extra fields give bad_message, and choice
    // problems get their own bad_choice refusal.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"type":"join","code":"0427","name":"Léa"})", "join 0427 Léa"},
        {R"({"name":"<b>x</b>","code":"0427","type":"join"})", "join 0427 <b>x</b>"},
        {R"({"type":"join","code":"427","name":"A"})", "join ? A"},  // counted as a wrong code
        {R"({"type":"join","code":427,"name":"A"})", "bad_message"},
        {R"({"type":"join","code":"0427"})", "bad_message"},
        {R"({"type":"join","code":"0427","name":"A","admin":true})", "bad_message"},
        {R"({"type":"join","code":"0427","name":")" + std::string(121, 'a') + "\"}", "name_invalid"},
        {R"({"type":"join","code":"0427","name":"\ud800"})", "name_invalid"},  // lone surrogate
        {R"({"type":"resume","token":")" + token + "\"}", "resume " + token},
        {R"({"type":"resume","token":"FFFF"})", "unknown_token"},
        {R"({"type":"answer","q":3,"choice":2})", "answer 3 2"},
        {R"({"type":"bet","q":1,"choice":3})", "bet 1 3"},
        {R"({"type":"answer","q":3,"choice":2.5})", "bad_choice"},
        {R"({"type":"answer","q":3,"choice":0})", "bad_choice"},
        {R"({"type":"answer","q":3,"choice":"2"})", "bad_choice"},
        {R"({"type":"answer","q":0,"choice":2})", "bad_message"},
        {R"({"type":"answer","q":1e300,"choice":2})", "bad_message"},
        {R"({"type":"answer","choice":2})", "bad_message"},
        {R"({"type":"cheat","q":1})", "unknown_kind"},
        {R"({"type":1})", "bad_message"},
        {R"(["join"])", "bad_message"},
        {R"({"type":"join")", "bad_message"},
        {"", "bad_message"},
        {"\xff\xfe", "bad_message"},
        {R"({"type":"answer","q":1,"choice":1,"pad":")" + std::string(1000, ' ') + "\"}", "too_long"},
    };
    // On a failure only the first 80 bytes are printed, so the 1000-space padding case stays
    // readable.
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(outcome(bytes), expected) << bytes.substr(0, 80);
}

TEST(MessageCodec, writesEveryFieldTypeAsJson) {
    // `add` is chained on its own result, covering integer, string list, bool and integer list
    // fields in one message.
    OutMessage m{"question", {}};
    m.add("q", std::int64_t{2}).add("answers", std::vector<std::string>{"a \"b\"", "é", "<i>"});
    m.add("right", false).add("counts", std::vector<std::int64_t>{1, -2});
    // A parse failure would give an empty object, so every check below would fail instead of
    // passing by accident.
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(writeMessage(m))).object();
    EXPECT_EQ(o.value("type").toString(), "question");
    EXPECT_EQ(o.value("q").toInt(), 2);
    EXPECT_EQ(o.value("answers").toArray().at(0).toString(), "a \"b\"");
    EXPECT_EQ(o.value("answers").toArray().at(1).toString(), QString::fromUtf8("é"));
    // The default of true means a missing "right" field fails this check rather than reading as
    // false.
    EXPECT_FALSE(o.value("right").toBool(true));
    EXPECT_EQ(o.value("counts").toArray().at(1).toInt(), -2);
}

TEST(RateLimiter, burstThenSteadyRate) {
    RateLimiter r(3, 2);  // 3 at once, then one every 500 ms
    int passed = 0;
    // `take` gives a bool, so summing counts the successes: only the burst of three passes at time
    // 0.
    for (int i = 0; i < 10; ++i) passed += r.take(0);
    EXPECT_EQ(passed, 3);
    // At 499 ms under one token has built up; at 500 exactly one has, and it is used at once, so
    // the next call at 500 fails.
    EXPECT_FALSE(r.take(499));
    EXPECT_TRUE(r.take(500));
    EXPECT_FALSE(r.take(500));
    EXPECT_TRUE(r.take(10000));  // refilled to the burst, no more
    EXPECT_TRUE(r.take(10000));
    EXPECT_TRUE(r.take(10000));
    EXPECT_FALSE(r.take(10000));
    EXPECT_FALSE(r.take(5000));  // a clock going back gives nothing
}

}  // namespace
}  // namespace vornel::classroom
