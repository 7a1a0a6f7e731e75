#pragma once
// Which of the computer's addresses to show to the pupils: the one most
// likely reachable by phones on the same network.

#include <string>
#include <vector>

namespace vornel::classroom {

// The addresses (IPv4, dotted) sorted best first: private LAN ranges
// (192.168/16, then 10/8, then 172.16/12), then other addresses; loopback
// and link-local (169.254/16) last. Order kept among equals.
std::vector<std::string> rankAddresses(std::vector<std::string> addresses);

// The addresses to show for a server listening on `listen`: every
// address of the computer, ranked, when it listens on all of them (empty,
// "0.0.0.0" or "::"; "127.0.0.1" when the computer has none), else only the
// one it listens on.
std::vector<std::string> shownAddresses(const std::string& listen, const std::vector<std::string>& addresses);

// "http://192.168.1.20:8080"; with a code, the page opens with it filled.
std::string pageAddress(const std::string& address, int port, const std::string& code = {});

}  // namespace vornel::classroom
