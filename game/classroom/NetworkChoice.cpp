/*
 * Orders IPv4 addresses by the number preference gives them, lower first, and builds the page
 * address shown to pupils.
 */
#include "NetworkChoice.h"

#include <algorithm>
#include <cstdio>

namespace vornel::classroom {

namespace {

int preference(const std::string& address) {
    unsigned a = 0, b = 0, c = 0, d = 0;
    char end = 0;
    if (std::sscanf(address.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &end) != 4 || a > 255 || b > 255)
        return 5;
    if (a == 192 && b == 168) return 0;
    if (a == 10) return 1;
    if (a == 172 && b >= 16 && b <= 31) return 2;
    if (a == 127) return 6;
    if (a == 169 && b == 254) return 4;
    return 3;
}

}  // namespace

std::vector<std::string> rankAddresses(std::vector<std::string> addresses) {
    std::stable_sort(addresses.begin(), addresses.end(), [](const std::string& x, const std::string& y) {
        return preference(x) < preference(y);
    });
    return addresses;
}

std::vector<std::string> shownAddresses(const std::string& listen, const std::vector<std::string>& addresses) {
    if (!listen.empty() && listen != "0.0.0.0" && listen != "::") return {listen};
    return rankAddresses(addresses.empty() ? std::vector<std::string>{"127.0.0.1"} : addresses);
}

std::string pageAddress(const std::string& address, int port, const std::string& code) {
    std::string url = "http://" + address + ":" + std::to_string(port);
    if (!code.empty()) url += "/?code=" + code;
    return url;
}

}  // namespace vornel::classroom
