/*
 * Checks which local addresses the lobby shows, and in what order, through `shownAddresses`, and
 * checks the URL that `pageAddress` builds for phones.
 */
#include <gtest/gtest.h>

#include "NetworkChoice.h"

using namespace vornel::classroom;

TEST(NetworkChoice, theAddressPhonesCanReachComesFirst) {
    struct Case {
        const char* name;
        std::string listen;
        std::vector<std::string> addresses;
        std::vector<std::string> shown;
    };
    // One mixed set covering loopback, link-local, public and the three private ranges, given in
    // no useful order.
    const std::vector<std::string> all = {"127.0.0.1", "169.254.3.4",  "8.8.4.4", "172.20.0.5",
                                          "10.0.0.7",  "192.168.1.20", "10.1.1.1"};
    // With an empty or wildcard listen address every address is kept and ranked as 192.168, then
    // 10 (in input order), 172.16–31, public, link-local and loopback; with no addresses loopback
    // is the only answer; a specific listen address replaces the whole list.
    const Case cases[] = {
        {"private ranges first, loopback and link-local last",
         "",
         all,
         {"192.168.1.20", "10.0.0.7", "10.1.1.1", "172.20.0.5", "8.8.4.4", "169.254.3.4", "127.0.0.1"}},
        {"all addresses by 0.0.0.0", "0.0.0.0", {"127.0.0.1", "192.168.1.20"}, {"192.168.1.20", "127.0.0.1"}},
        {"all addresses by ::", "::", {"10.0.0.7"}, {"10.0.0.7"}},
        {"no address known", "", {}, {"127.0.0.1"}},
        {"listening on loopback only", "127.0.0.1", all, {"127.0.0.1"}},
        {"listening on one LAN address", "10.1.1.1", all, {"10.1.1.1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(shownAddresses(c.listen, c.addresses), c.shown) << c.name;
}

TEST(NetworkChoice, pageAddressCarriesTheCodeWhenGiven) {
    // Without a code the URL has no path; with one, the code goes in a `code` query parameter
    // after "/?".
    EXPECT_EQ(pageAddress("192.168.1.20", 8080), "http://192.168.1.20:8080");
    EXPECT_EQ(pageAddress("10.0.0.7", 8081, "4821"), "http://10.0.0.7:8081/?code=4821");
}
