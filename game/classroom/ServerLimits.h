#pragma once
// Every limit of the class game's network layer, in one place.

#include <cstdint>

#include "ClassGame.h"

namespace vornel::classroom {

struct ServerLimits {
    int firstPort = 8080;  // the next free one is taken when busy
    int portTries = 20;
    int maxPlayers = kDefaultMaxPlayers;
    // Connections of all kinds (page requests and WebSockets), in all and
    // per network address.
    int extraConnections = 64;  // beyond maxPlayers
    int connectionsPerAddress = 12;
    // A page request must be whole within this many bytes and this time.
    std::int64_t httpMaxBytes = 8 * 1024;
    int httpLifetimeMs = 20000;
    // WebSocket messages: above kMaxMessageBytes a message is refused; above
    // this the connection is closed by the WebSocket layer itself.
    std::int64_t wsHardMaxBytes = 16 * 1024;
    int burst = 10;             // messages at once, then
    int perSecond = 4;          // messages a second
    int floodStrikes = 40;      // refused for speed this many times: closed
    int joinWithinMs = 60000;   // a WebSocket that has not joined by then is closed
    int pingEveryMs = 10000;    // the server pings each phone
    int silentAfterMs = 35000;  // no pong for this long: the phone is gone

    int maxConnections() const { return maxPlayers + extraConnections; }
};

}  // namespace vornel::classroom
