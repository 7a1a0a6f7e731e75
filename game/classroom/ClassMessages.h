#pragma once
// What a phone sends and what the class game sends back, as plain values.
// The bytes on the wire (JSON text over a WebSocket) are made and read by
// the codec (MessageCodec.h); PROTOCOL.md lists every message.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vornel::classroom {

using ConnectionId = std::uint64_t;
using Millis = std::int64_t;  // the server's clock, in milliseconds

// The longest message a phone may send, in bytes.
inline constexpr std::size_t kMaxMessageBytes = 1024;

// A message from a phone, once read and checked by the codec.
struct ClientMessage {
    enum class Kind { Join, Resume, Answer, Bet };
    Kind kind = Kind::Join;
    std::string code;   // join: the four-digit game code
    std::string name;   // join: the name as typed (cleaned by the rules)
    std::string token;  // resume: the token given at join
    int question = 0;   // answer, bet: the question number, from 1
    int choice = 0;     // answer, bet: 1 to 3
};

// A message to phones: its kind and its fields, in order.
using FieldValue =
    std::variant<std::int64_t, std::string, bool, std::vector<std::string>, std::vector<std::int64_t>>;
struct OutMessage {
    std::string kind;
    std::vector<std::pair<std::string, FieldValue>> fields;

    OutMessage& add(std::string key, FieldValue value) {
        fields.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    // The field `key`, or nullptr.
    const FieldValue* find(const std::string& key) const {
        for (const auto& [k, v] : fields)
            if (k == key) return &v;
        return nullptr;
    }
    std::int64_t number(const std::string& key) const {
        const FieldValue* v = find(key);
        return v && std::holds_alternative<std::int64_t>(*v) ? std::get<std::int64_t>(*v) : 0;
    }
    std::string text(const std::string& key) const {
        const FieldValue* v = find(key);
        return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string();
    }
};

// One message for one or more connections.
struct Delivery {
    std::vector<ConnectionId> to;
    OutMessage message;
    bool closeAfter = false;  // the connection is closed once the message is sent
};

// Why a message was refused; the wire name of each is in PROTOCOL.md.
enum class Refusal {
    BadMessage,       // not a JSON object of the protocol, or a field missing or wrong
    TooLong,          // over kMaxMessageBytes
    UnknownKind,      // a "type" the protocol does not have
    WrongCode,        // join with another game's code
    NameInvalid,      // empty, too long, or with a control character
    NameTaken,        // another player has the name (a variant is offered)
    GameFull,         // the maximum number of players is reached
    Closed,           // the teacher closed the game to newcomers, or it ended
    TooManyAttempts,  // too many wrong codes from this network address
    Removed,          // the teacher removed this player
    UnknownToken,     // resume with a token this game never gave
    NotJoined,        // answer or bet before joining
    NotOpen,          // answer or bet outside its window, or for another question
    AlreadyAnswered,  // a second answer to the same question
    BadChoice,        // a choice other than 1, 2 or 3
    TooFast,          // more messages than the rate limit allows
};
const char* refusalName(Refusal refusal);

}  // namespace vornel::classroom
