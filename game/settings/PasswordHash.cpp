/*
 * Hashes bytes with a SHA-256, builds HMAC on it and PBKDF2 on HMAC, and stores passwords as text
 * records of the form "pbkdf2-sha256:iterations:hex salt:hex hash". makePasswordRecord draws a
 * 16-byte random salt. passwordRecordMatches parses a record and derives the word again with the
 * record's own salt and count. It then compares the result byte by byte.
 */
#include "PasswordHash.h"

#include <cstring>
#include <random>
#include <vector>

namespace vornel {

namespace {

constexpr std::uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// Every call here passes a count from 2 to 25.
constexpr std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Reads the 64-byte block as 16 big-endian words and expands them to 64. It then runs the 64
// rounds over a copy of the state and adds the result back into the state.
void compress(std::uint32_t state[8], const std::uint8_t* block) {
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = std::uint32_t(block[4 * i]) << 24 | std::uint32_t(block[4 * i + 1]) << 16 |
               std::uint32_t(block[4 * i + 2]) << 8 | std::uint32_t(block[4 * i + 3]);
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 =
            h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        const std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

// The 32 digest bytes, raw, as a string usable as HMAC input.
std::string asBytes(const Sha256Digest& d) {
    return std::string(reinterpret_cast<const char*>(d.data()), d.size());
}

// Odd lengths and non-hex characters fail; both letter cases are read, so "0aFf" gives bytes 0x0a
// and 0xff.
bool fromHex(std::string_view hex, std::string& out) {
    if (hex.size() % 2 != 0) return false;
    out.clear();
    auto value = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = value(hex[i]), lo = value(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(char(hi * 16 + lo));
    }
    return true;
}

constexpr std::string_view kPrefix = "pbkdf2-sha256";
// Caps a record's count so that a record in the file cannot ask for an arbitrarily long
// derivation.
constexpr int kMaxIterations = 10'000'000;

}  // namespace

Sha256Digest sha256(std::string_view bytes) {
    std::uint32_t state[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                              0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t left = bytes.size();
    for (; left >= 64; left -= 64, p += 64) compress(state, p);
    // The last bytes, the 0x80 mark and the length in bits, in one or two blocks.
    std::uint8_t tail[128] = {};
    std::memcpy(tail, p, left);
    tail[left] = 0x80;
    // For example, 55 leftover bytes plus the mark and 8 length bytes make exactly 64, so one
    // block; 56 leftover bytes need 65, so two. Empty input gives one block with the mark at byte
    // 0.
    const std::size_t tailSize = left + 9 <= 64 ? 64 : 128;
    const std::uint64_t bits = std::uint64_t(bytes.size()) * 8;
    // The bit length goes big-endian into the last 8 bytes of the padded tail.
    for (int i = 0; i < 8; ++i) tail[tailSize - 1 - i] = std::uint8_t(bits >> (8 * i));
    compress(state, tail);
    if (tailSize == 128) compress(state, tail + 64);
    Sha256Digest out{};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j) out[4 * i + j] = std::uint8_t(state[i] >> (24 - 8 * j));
    return out;
}

Sha256Digest hmacSha256(std::string_view key, std::string_view message) {
    // A key longer than 64 bytes is hashed first; any key is then zero-padded to 64 bytes.
    std::string k = key.size() > 64 ? asBytes(sha256(key)) : std::string(key);
    k.resize(64, '\0');
    std::string inner(64, '\0'), outer(64, '\0');
    for (int i = 0; i < 64; ++i) {
        inner[i] = char(k[i] ^ 0x36);
        outer[i] = char(k[i] ^ 0x5c);
    }
    inner.append(message);
    // The outer hash runs over the key pad followed by the 32-byte inner hash.
    outer += asBytes(sha256(inner));
    return sha256(outer);
}

std::string pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations,
                         std::size_t length) {
    std::string out;
    // Block numbers start at 1 and are appended big-endian to the salt; each block XORs all
    // `iterations` HMAC results. A length of 40, for example, takes two blocks, and the output is
    // trimmed to 40 bytes.
    for (std::uint32_t block = 1; out.size() < length; ++block) {
        std::string first(salt);
        for (int s = 24; s >= 0; s -= 8) first.push_back(char(block >> s));
        Sha256Digest u = hmacSha256(password, first);
        Sha256Digest t = u;
        for (int i = 1; i < iterations; ++i) {
            u = hmacSha256(password, asBytes(u));
            for (std::size_t j = 0; j < t.size(); ++j) t[j] ^= u[j];
        }
        out += asBytes(t);
    }
    out.resize(length);
    return out;
}

std::string toHex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

std::string makePasswordRecord(std::string_view word) {
    std::random_device device;
    std::string salt;
    while (salt.size() < 16) {
        // Each draw gives up to four salt bytes, lowest first, until 16 are collected.
        const unsigned v = device();
        for (int s = 0; s < 32 && salt.size() < 16; s += 8) salt.push_back(char(v >> s));
    }
    return makePasswordRecord(word, salt, kPasswordHashIterations);
}

std::string makePasswordRecord(std::string_view word, std::string_view salt, int iterations) {
    // Salt and hash are in lower-case hex; the hash is always 32 bytes, so 64 hex digits.
    return std::string(kPrefix) + ":" + std::to_string(iterations) + ":" + toHex(salt) + ":" +
           toHex(pbkdf2Sha256(word, salt, iterations, 32));
}

bool passwordRecordMatches(std::string_view record, std::string_view word) {
    std::vector<std::string_view> parts;
    // Splits on every colon, so a record with a fifth field or a missing one fails the count check
    // below.
    for (std::size_t start = 0;;) {
        const auto colon = record.find(':', start);
        parts.push_back(record.substr(start, colon == std::string_view::npos ? colon : colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    if (parts.size() != 4 || parts[0] != kPrefix) return false;
    // At most 8 digits keeps the value within int before it is checked against 1 and
    // kMaxIterations.
    if (parts[1].empty() || parts[1].size() > 8) return false;
    int iterations = 0;
    for (char ch : parts[1]) {
        if (ch < '0' || ch > '9') return false;
        iterations = iterations * 10 + (ch - '0');
    }
    std::string salt, hash;
    if (iterations < 1 || iterations > kMaxIterations || !fromHex(parts[2], salt) ||
        !fromHex(parts[3], hash) || hash.empty() || hash.size() > 64)
        return false;
    // The derivation is as long as the stored hash (1 to 64 bytes), so the two have the same
    // length.
    const std::string derived = pbkdf2Sha256(word, salt, iterations, hash.size());
    // Every byte compared, whatever the first difference.
    unsigned char diff = 0;
    // OR-ing every difference means the loop's time does not depend on where the first mismatch
    // is.
    for (std::size_t i = 0; i < hash.size(); ++i) diff |= static_cast<unsigned char>(derived[i] ^ hash[i]);
    return diff == 0;
}

}  // namespace vornel
