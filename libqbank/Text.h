#pragma once
// Text of the record files: Windows-1252 on disk, UTF-8 in memory.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vornel {

using Bytes = std::vector<std::uint8_t>;

// Windows-1252 bytes to UTF-8. Stops at the first zero byte and removes the
// spaces at both ends, as every reader of a stored field does.
std::string decodeText(const std::uint8_t* data, std::size_t size);
std::string decodeText(const Bytes& bytes);
// The same without removing spaces: the characters as stored.
std::string decodeRaw(const std::uint8_t* data, std::size_t size);

// UTF-8 to Windows-1252, cut at `width` characters or padded with spaces up
// to it. A character that Windows-1252 cannot hold becomes "?".
Bytes encodeText(std::string_view text, std::size_t width);

// Writes encodeText(text, width) into dest[0 .. width).
void encodeTextInto(std::string_view text, std::uint8_t* dest, std::size_t width);

// One Windows-1252 byte as UTF-8, and one code point as a Windows-1252
// byte (0 when it has none).
std::string cp1252ToUtf8(std::uint8_t byte);
std::uint8_t unicodeToCp1252(char32_t cp);

// Decodes UTF-8 into code points; an invalid sequence gives U+FFFD.
std::u32string utf8ToCodePoints(std::string_view text);
std::string codePointsToUtf8(std::u32string_view cps);

// Characters, not bytes.
std::size_t charCount(std::string_view utf8);
std::string leftChars(std::string_view utf8, std::size_t n);

// Spaces (only the space character) removed at both ends, as VB's Trim.
std::string trimSpaces(std::string_view text);

// ASCII upper and lower case of a UTF-8 text, with the accented letters of
// Windows-1252 (é -> É, à -> À ...) handled too.
std::string toUpperText(std::string_view utf8);
std::string toLowerText(std::string_view utf8);

}  // namespace vornel
