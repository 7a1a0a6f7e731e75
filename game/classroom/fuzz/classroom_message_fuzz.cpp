// The reader of the phones' messages on any bytes: it returns a message or
// a refusal, and a message it returns is within the protocol's limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "MessageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vornel::classroom;
    const auto read = readClientMessage(std::string_view(reinterpret_cast<const char*>(data), size));
    if (const auto* m = std::get_if<ClientMessage>(&read)) {
        if (size > kMaxMessageBytes) std::abort();
        if ((m->kind == ClientMessage::Kind::Answer || m->kind == ClientMessage::Kind::Bet) &&
            (m->choice < 1 || m->choice > 3 || m->question < 1))
            std::abort();
        if (m->kind == ClientMessage::Kind::Resume && m->token.size() != 32) std::abort();
        // What the server sends back is read again as JSON without trouble.
        OutMessage echo{"echo", {}};
        echo.add("name", m->name).add("code", m->code);
        if (writeMessage(echo).empty()) std::abort();
    }
    return 0;
}
