/*
 * Converts between Windows-1252 bytes and UTF-8 strings. Each stored byte maps to a code point,
 * through kHigh for 0x80..0x9F and unchanged otherwise, and appendUtf8 encodes it. Encoding goes
 * the other way: UTF-8 to code points, then each code point back to a byte by a reverse search of
 * the same table, with "?" for what has none and space padding to the field width. Character
 * counting and prefixes work on UTF-8 lead bytes, and case mapping covers ASCII, Latin-1 and
 * Windows-1252's extra letters.
 */
#include "Text.h"

namespace vornel {
namespace {

// Code points of bytes 0x80 to 0x9F. The five bytes Windows-1252 leaves
// undefined map to the C1 control of the same value, so that all 256 bytes
// survive a round trip.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes outside 0x80..0x9F equal their Latin-1 code point, e.g. 0xE9 gives U+00E9.
char32_t byteToCodePoint(std::uint8_t b) {
    if (b >= 0x80 && b <= 0x9F) return kHigh[b - 0x80];
    return b;
}

// The number of bytes follows the code point's size. For example, U+20AC becomes 0xE2 0x82 0xAC:
// the top 4 bits, then two 6-bit groups.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string cp1252ToUtf8(std::uint8_t byte) {
    std::string s;
    appendUtf8(s, byteToCodePoint(byte));
    return s;
}

// The search makes U+2014 index 23, hence byte 0x97. Code point 0 and any unmapped code point both
// give 0, so callers tell them apart by checking cp.
std::uint8_t unicodeToCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<std::uint8_t>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return static_cast<std::uint8_t>(0x80 + i);
    return 0;
}

// The lead byte sets how many continuation bytes follow. A bad lead, or a missing or wrong
// continuation, gives one U+FFFD and advances a single byte, so the next byte is tried again as a
// lead. For example, a lone 0xC3 at the end gives U+FFFD.
std::u32string utf8ToCodePoints(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) { cp = c; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else { out += U'\uFFFD'; ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= text.size()) { ok = false; break; }
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) { out += U'\uFFFD'; ++i; continue; }
        out += cp;
        i += extra + 1;
    }
    return out;
}

std::string codePointsToUtf8(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t cp : cps) appendUtf8(out, cp);
    return out;
}

// Only ' ' is removed, while tabs and other blanks stay. A text of all spaces becomes empty.
std::string trimSpaces(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    return std::string(text.substr(b, e - b));
}

std::string decodeRaw(const std::uint8_t* data, std::size_t size) {
    std::string out;
    out.reserve(size);
    // The first zero byte ends the field, and each stored byte gives exactly one character.
    for (std::size_t i = 0; i < size && data[i] != 0; ++i) appendUtf8(out, byteToCodePoint(data[i]));
    return out;
}

std::string decodeText(const std::uint8_t* data, std::size_t size) { return trimSpaces(decodeRaw(data, size)); }

std::string decodeText(const Bytes& bytes) { return decodeText(bytes.data(), bytes.size()); }

// Truncation counts characters, not bytes: "abcdefg" at width 5 stores "abcde". An embedded U+0000
// is stored as byte 0, which decodeRaw then treats as the end of the field.
void encodeTextInto(std::string_view text, std::uint8_t* dest, std::size_t width) {
    const std::u32string cps = utf8ToCodePoints(text);
    std::size_t n = 0;
    for (; n < width && n < cps.size(); ++n) {
        const char32_t cp = cps[n];
        const std::uint8_t b = unicodeToCp1252(cp);
        dest[n] = (b == 0 && cp != 0) ? '?' : b;
    }
    for (; n < width; ++n) dest[n] = ' ';
}

Bytes encodeText(std::string_view text, std::size_t width) {
    Bytes out(width);
    encodeTextInto(text, out.data(), width);
    return out;
}

// Counts bytes that are not UTF-8 continuation bytes: "é" (2 bytes) counts 1.
std::size_t charCount(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Stops at the lead byte of character n + 1, so no character is cut. For example, "aéb" with n = 2
// gives "aé". An n beyond the length returns the whole text, and n = 0 returns it empty.
std::string leftChars(std::string_view utf8, std::size_t n) {
    std::size_t i = 0, count = 0;
    while (i < utf8.size()) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            if (count == n) break;
            ++count;
        }
        ++i;
    }
    return std::string(utf8.substr(0, i));
}

namespace {
// 0xF7 (÷) is skipped because it is no letter. ß (0xDF) lies outside the range and stays as it is.
// ÿ, œ, š and ž map to their Windows-1252 capitals.
char32_t upperCp(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c == 0x153) return 0x152;
    if (c == 0x161) return 0x160;
    if (c == 0x17E) return 0x17D;
    return c;
}
// Mirrors upperCp: 0xD7 (×) is skipped, and 0xDF stays unchanged.
char32_t lowerCp(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c == 0x178) return 0xFF;
    if (c == 0x152) return 0x153;
    if (c == 0x160) return 0x161;
    if (c == 0x17D) return 0x17E;
    return c;
}
}  // namespace

// Works through code points, so invalid UTF-8 in the input comes back as U+FFFD.
std::string toUpperText(std::string_view utf8) {
    std::u32string cps = utf8ToCodePoints(utf8);
    for (auto& c : cps) c = upperCp(c);
    return codePointsToUtf8(cps);
}

std::string toLowerText(std::string_view utf8) {
    std::u32string cps = utf8ToCodePoints(utf8);
    for (auto& c : cps) c = lowerCp(c);
    return codePointsToUtf8(cps);
}

}  // namespace vornel
