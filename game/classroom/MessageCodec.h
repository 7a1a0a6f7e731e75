#pragma once
// The bytes of the protocol (PROTOCOL.md): JSON text, one object per
// WebSocket text message, read and written with Qt's JSON classes. No
// network here: the server and the fuzz target call these on bytes.

#include <string>
#include <string_view>
#include <variant>

#include "ClassMessages.h"

namespace vornel::classroom {

// A phone's message, or why it is refused. Checks the size, the JSON, the
// kind and the type and range of every field; the rules check the rest.
std::variant<ClientMessage, Refusal> readClientMessage(std::string_view bytes);

// A message to phones as compact JSON text (its kind in "type").
std::string writeMessage(const OutMessage& message);

}  // namespace vornel::classroom
