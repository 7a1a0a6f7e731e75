/*
 * Checks the hashing code against fixed expected hex strings: sha256 digests, then hmacSha256 and
 * pbkdf2Sha256, then the text records that makePasswordRecord builds and the ones
 * passwordRecordMatches accepts or rejects. Every digest is compared as text, so a failure prints
 * both strings.
 */
#include <gtest/gtest.h>

#include <string>

#include "PasswordHash.h"

using namespace vornel;

namespace {

// The digest's bytes are read as chars so that toHex, which takes a std::string, can render them.
std::string hex(const Sha256Digest& d) {
    return toHex(std::string(reinterpret_cast<const char*>(d.data()), d.size()));
}

// Published vectors, and lengths around the one- and two-block padding.
TEST(PasswordHash, sha256KnownDigests) {
    struct Case {
        std::string input;
        const char* digest;
    };
    // Lengths 55, 56 and 64 sit at the SHA-256 padding edges: 55 bytes plus the 0x80 byte and the
    // 8-byte length fill exactly 64, 56 needs a second block, and 64 fills a block before any
    // padding; the million 'a' runs many blocks.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(55, 'x'), "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
        {std::string(56, 'x'), "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
        {std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // The input's size, not the input, goes into the failure message, so the million-character
    // case names itself in a few digits.
    for (const auto& c : cases) EXPECT_EQ(hex(sha256(c.input)), c.digest) << c.input.size();
}

TEST(PasswordHash, hmacAndPbkdf2KnownResults) {
    EXPECT_EQ(hex(hmacSha256("key", "The quick brown fox jumps over the lazy dog")),
              "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
    // A key longer than a block is hashed first.
    EXPECT_EQ(hex(hmacSha256(std::string(100, 'k'), "msg")),
              "bd56a1782c2830e8abc6ed866a57a1230661e650b84c62f7ee3accc5fa5af491");
    // Two blocks of derived key.
    EXPECT_EQ(toHex(pbkdf2Sha256("passwd", "salt", 1, 64)),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
              "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    // Many iterations with a single 32-byte output block, where the case above has one iteration
    // and two output blocks.
    EXPECT_EQ(toHex(pbkdf2Sha256("password", "salt", 4096, 32)),
              "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

TEST(PasswordHash, recordsMatchTheirWordOnly) {
    // Built with an explicit length because the salt starts with a NUL byte, which a char-pointer
    // constructor would stop at; it appears as "00ff10" in the record.
    const std::string salt("\x00\xff\x10", 3);
    // The expected record shows the layout that is checked: scheme, iteration count, hex salt, hex
    // derived key, joined by colons.
    const std::string record = makePasswordRecord("clé", salt, 3);
    EXPECT_EQ(record,
              "pbkdf2-sha256:3:00ff10:8ac860a126b686a1bdc020a2b9fb60fc6bfbcf4065b6da1155924eeba0606c3f");
    EXPECT_TRUE(passwordRecordMatches(record, "clé"));
    // A change of case, a trailing space or an empty word all fail, so no normalising is done
    // before hashing.
    EXPECT_FALSE(passwordRecordMatches(record, "Clé"));
    EXPECT_FALSE(passwordRecordMatches(record, "clé "));
    EXPECT_FALSE(passwordRecordMatches(record, ""));

    // A random salt: two records of one word differ, both match it, and
    // neither shows it.
    const std::string a = makePasswordRecord("pivolune"), b = makePasswordRecord("pivolune");
    // This only holds if the one-argument overload draws a fresh salt on each call.
    EXPECT_NE(a, b);
    EXPECT_TRUE(passwordRecordMatches(a, "pivolune"));
    EXPECT_TRUE(passwordRecordMatches(b, "pivolune"));
    EXPECT_EQ(a.find("pivolune"), std::string::npos);
    // rfind from position 0 is a prefix test; records without an explicit count use 20000
    // iterations.
    EXPECT_EQ(a.rfind("pbkdf2-sha256:20000:", 0), 0u);
}

TEST(PasswordHash, malformedRecordsMatchNothing) {
    // This is the key from the record above, so each entry below differs from a matching record
    // only in the part it names.
    const std::string good = "8ac860a126b686a1bdc020a2b9fb60fc6bfbcf4065b6da1155924eeba0606c3f";
    const std::string records[] = {
        "",
        "clé",                      // a plain word is no record
        "sha256:3:00ff10:" + good,  // another scheme
        "pbkdf2-sha256:3:00ff10",   // no hash
        "pbkdf2-sha256:3:00ff10:" + good + ":x",
        "pbkdf2-sha256:0:00ff10:" + good,  // no iteration
        "pbkdf2-sha256:-3:00ff10:" + good,
        "pbkdf2-sha256:99999999:00ff10:" + good,  // would freeze the menu
        "pbkdf2-sha256:3:00ff1:" + good,          // odd hex
        "pbkdf2-sha256:3:00fg10:" + good,
        "pbkdf2-sha256:3:00ff10:",
    };
    // Each record is streamed into its failure message so the rejected case can be identified.
    for (const auto& r : records) EXPECT_FALSE(passwordRecordMatches(r, "clé")) << r;
    // The hash may be cut short (an empty salt is allowed).
    EXPECT_TRUE(passwordRecordMatches("pbkdf2-sha256:3:00ff10:" + good.substr(0, 16), "clé"));
}

}  // namespace
