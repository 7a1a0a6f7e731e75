#pragma once
// Salted password hashes: SHA-256, HMAC-SHA-256 and PBKDF2-HMAC-SHA-256, and
// the one-line record kept in the settings file
// ("pbkdf2-sha256:<iterations>:<salt in hex>:<hash in hex>").

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vornel {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest sha256(std::string_view bytes);
Sha256Digest hmacSha256(std::string_view key, std::string_view message);
// PBKDF2 with HMAC-SHA-256; `length` bytes of derived key.
std::string pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations,
                         std::size_t length);

std::string toHex(std::string_view bytes);

// The iterations of a new record: a few tens of milliseconds on a school
// computer, enough to make trying a dictionary of words slow.
inline constexpr int kPasswordHashIterations = 20000;

// A record of `word` with a random 16-byte salt.
std::string makePasswordRecord(std::string_view word);
// The same with a given salt and count (delivered data, tests).
std::string makePasswordRecord(std::string_view word, std::string_view salt, int iterations);
// Whether `word` is the word of `record`. A malformed record (wrong prefix,
// bad hex, iterations outside 1..10,000,000) matches nothing.
bool passwordRecordMatches(std::string_view record, std::string_view word);

}  // namespace vornel
