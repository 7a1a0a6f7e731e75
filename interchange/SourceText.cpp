/*
 * Turns a file's bytes into checked UTF-8 text and prepares that text for a bank whose characters
 * must fit Windows-1252. decodeInput picks UTF-16, UTF-8 or Windows-1252 from the bytes, then
 * rejects control bytes with a FormatError that gives line and column. toWindows1252Range replaces
 * what the code page lacks with a nearest character, with ICU transliteration of a run of another
 * script, or with kPlaceholder, and can list each distinct change for a report. Smaller helpers
 * flatten blanks, shorten a question for report lines, fold names for comparison, decode base64,
 * and convert between category paths and theme names. kLatinA serves both nearest and foldName.
 */
#include "SourceText.h"

#include <algorithm>
#include <unordered_set>

#include "Interchange.h"
#include "Text.h"
#include "Transliteration.h"

namespace vornel::interchange {

// Builds the French message "ligne L, colonne C : what", with a no-break space before the colon,
// and also keeps line and column as fields so they can be read apart from the text.
FormatError::FormatError(int l, int c, const std::string& what)
    : std::runtime_error("ligne " + std::to_string(l) + ", colonne " + std::to_string(c) + "\u00A0: " + what),
      line(l),
      column(c) {}

namespace {

// The UTF-8 byte-order mark; decodeInput strips it before any other test, so a UTF-8 file that
// starts with it is not mistaken for Windows-1252.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// ASCII blanks only; a no-break space (U+00A0) is not blank here, so collapseSpaces and trimBlank
// keep it.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Where a byte offset of a UTF-8 text is: line and column from 1.
void position(std::string_view text, std::size_t offset, int& line, int& column) {
    line = 1;
    column = 1;
    // Columns count code points, not bytes: a byte of the form 10xxxxxx continues a character and
    // does not advance, so "é" (two bytes) moves the column by one. An offset past the end stops
    // at the end.
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
}

// Plain letters for Latin Extended-A (U+0100..U+017F); "?" where none fits.
constexpr std::string_view kLatinA =
    "AaAaAaCcCcCcCcDd"
    "DdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIi"
    "Ii??JjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOo"
    "Oo??RrRrRrSsSsSs"
    "??TtTtTtUuUuUuUu"
    "UuUuWwYy?ZzZz??s";

// The nearest Windows-1252 character; 0 to drop the character, '?' when
// nothing is near.
char32_t nearest(char32_t cp) {
    if (cp >= 0x100 && cp <= 0x17F) {
        // The table holds 8 rows of 16 entries, one per code point from U+0100 to U+017F, indexed
        // by cp - 0x100; its '?' entries tell the caller that nothing is near.
        const char c = kLatinA[cp - 0x100];
        return static_cast<char32_t>(static_cast<unsigned char>(c));
    }
    switch (cp) {
        case 0x200B:
        case 0x200C:
        case 0x200D:
        case 0x2060:
        case 0xFEFF:
            // Zero-width characters and U+FEFF return 0, which callers read as "drop the
            // character".
            return 0;
        case 0x2010:
        case 0x2011:
        case 0x2012:
        case 0x2212:
        case 0x2043:
            return '-';
        case 0x2015:
            return 0x2014;
        case 0x201B:
        case 0x2032:
        case 0x02BC:
        case 0x02B9:
        case 0x02BB:
        case 0x2035:
            return 0x2019;
        case 0x201F:
        case 0x2033:
        case 0x2036:
            return 0x201D;
        case 0x202F:
        case 0x2007:
            return 0xA0;
        case 0x2219:
        case 0x22C5:
            return 0xB7;
        case 0x2215:
        case 0x2044:
            return '/';
        default:
            break;
    }
    // The other spaces listed become a plain space; anything not listed returns '?', which
    // toWindows1252Range treats as "send to transliteration".
    if (cp >= 0x2000 && cp <= 0x200A) return ' ';
    if (cp == 0x205F || cp == 0x3000) return ' ';
    return '?';
}

}  // namespace

// Strict check: lead bytes C0, C1 and F5..FF are refused, and after decoding so are overlong
// three- and four-byte forms, code points above U+10FFFF and surrogates U+D800..U+DFFF.
bool isValidUtf8(std::string_view b) {
    std::size_t i = 0;
    while (i < b.size()) {
        const auto c = static_cast<unsigned char>(b[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else
            return false;
        // b.size() - i counts the lead byte too, so a lead that needs 3 continuation bytes needs
        // at least 4 bytes left; with exactly 3 left the text is cut short and invalid.
        if (b.size() - i <= static_cast<std::size_t>(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(b[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Two-byte forms need no overlong test, because a lead of at least 0xC2 already gives at
        // least U+0080.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

namespace {
// UTF-16 with its byte-order mark (what some editors call "Unicode").
std::string fromUtf16(std::string_view bytes, bool littleEndian) {
    std::u32string cps;
    // Starts at 2 to skip the byte-order mark; a final odd byte is ignored.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(bytes[i]), hi = static_cast<unsigned char>(bytes[i + 1]);
        char32_t unit = littleEndian ? (hi << 8 | lo) : (lo << 8 | hi);
        // A high surrogate joins the next unit only when that unit is a low surrogate: D83D then
        // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const auto lo2 = static_cast<unsigned char>(bytes[i + 2]),
                       hi2 = static_cast<unsigned char>(bytes[i + 3]);
            const char32_t next = littleEndian ? (hi2 << 8 | lo2) : (lo2 << 8 | hi2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
                i += 2;
            }
        }
        // An unpaired surrogate becomes U+FFFD, so no lone surrogate reaches codePointsToUtf8.
        if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0xFFFD;
        cps += unit;
    }
    return codePointsToUtf8(cps);
}
}  // namespace

// Order matters: the UTF-8 mark first, then a UTF-16 mark, then UTF-8 validity. Windows-1252 is
// the last resort, so every byte sequence decodes to something.
std::string decodeInput(std::string_view bytes) {
    if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
    std::string text;
    if (bytes.size() >= 2 &&
        ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'))) {
        text = fromUtf16(bytes, bytes[0] == '\xFF');
    } else if (isValidUtf8(bytes)) {
        text.assign(bytes);
    } else {
        // Each byte gives at least one byte of UTF-8; the extra eighth is room for the bytes that
        // grow.
        text.reserve(bytes.size() + bytes.size() / 8);
        for (unsigned char b : bytes) text += cp1252ToUtf8(b);
    }
    // The control check runs on the decoded text, so UTF-16 input is checked too. In UTF-8 no byte
    // below 0x20 is part of a longer character, so this byte test finds only real control
    // characters; NUL and vertical tab both throw.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') {
            int line = 0, column = 0;
            // The position is worked out only for the first bad byte, so the second pass over the
            // text happens only on failure.
            position(text, i, line, column);
            throw FormatError(line, column,
                              "fichier binaire, pas un fichier texte (octet " + std::to_string(c) + ")");
        }
    }
    return text;
}

// pending is set only once something has been written, and a space is written only before the next
// non-blank, so leading and trailing blanks vanish: "  a \n b " gives "a b".
std::string collapseSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pending = false;
    for (char c : text) {
        if (isBlank(c)) {
            pending = !out.empty();
            continue;
        }
        if (pending) out += ' ';
        pending = false;
        out += c;
    }
    return out;
}

std::string trimBlank(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    // Only the ends are trimmed; inner runs of blanks stay as they are.
    return std::string(text.substr(b, e - b));
}

std::string firstWords(std::string_view text) {
    const std::string flat = collapseSpaces(text);
    std::size_t cut = std::string::npos;
    int spaces = 0;
    // The sixth space of the flattened text ends the sixth word: "un deux trois quatre cinq six
    // sept" gives "un deux trois quatre cinq six…".
    for (std::size_t i = 0; i < flat.size(); ++i)
        if (flat[i] == ' ' && ++spaces == 6) {
            cut = i;
            break;
        }
    std::string out = cut == std::string::npos ? flat : flat.substr(0, cut) + "…";
    // Counts are in characters, not bytes: a result longer than 60 is cut to 59 characters plus
    // "…", 60 in all.
    if (charCount(out) > 60) out = leftChars(out, 59) + "…";
    return out;
}

std::string foldName(std::string_view name) {
    // Lower-cases and flattens first. Then each code point of U+0100..U+017F goes through kLatinA
    // with bit 0x20 set, which lower-cases an ASCII capital and leaves '?' (0x3F) as it is.
    std::u32string cps = utf8ToCodePoints(toLowerText(collapseSpaces(name)));
    static constexpr std::u32string_view kFrom = U"àáâãäåçèéêëìíîïñòóôõöùúûüýÿœæ";
    static constexpr std::string_view kTo = "aaaaaaceeeeiiiinooooouuuuyyoa";
    std::u32string out;
    for (char32_t c : cps) {
        if (c >= 0x100 && c <= 0x17F) c = static_cast<unsigned char>(kLatinA[c - 0x100]) | 0x20;
        // Tested before c is replaced, since after the kFrom lookup "æ" has already become "a";
        // the added 'e' makes "æ" fold to "ae".
        const bool ligature = c == U'œ' || c == U'æ';
        const auto at = kFrom.find(c);
        // kFrom and kTo are matched by position, 29 entries each.
        if (at != std::u32string_view::npos) c = static_cast<unsigned char>(kTo[at]);
        out += c;
        if (ligature) out += U'e';
    }
    return codePointsToUtf8(out);
}

namespace {
// True when every character of a valid UTF-8 text is one Windows-1252 holds.
bool allWindows1252(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Only one- and two-byte characters pass. Any three-byte character, even one the code page
        // holds, returns false and sends the text to the slower path, which still keeps it at the
        // unicodeToCp1252 test.
        if ((c & 0xE0) == 0xC0 && i + 1 < text.size()) {
            const char32_t cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            // U+0080..U+009F fail here outright: in Unicode they are C1 controls, not the
            // Windows-1252 characters stored at those byte values.
            if (cp >= 0xA0 && (cp <= 0xFF || unicodeToCp1252(cp) != 0)) {
                i += 2;
                continue;
            }
        }
        return false;  // anything else takes the careful way
    }
    return true;
}
}  // namespace

std::string toWindows1252Range(std::string_view text, std::vector<std::string>* replaced) {
    // Two fast returns, first the text as given and then its NFC form, when every character
    // already fits; only otherwise are code points walked.
    if (allWindows1252(text)) return std::string(text);
    const std::string nfc = composed(text);
    if (allWindows1252(nfc)) return nfc;
    const char32_t placeholder = utf8ToCodePoints(kPlaceholder).front();
    std::u32string out;
    out.reserve(nfc.size());
    bool dropped = false;
    // The lines already in `replaced`, looked up in a set: a text of many
    // different characters costs no more than one of the same character.
    std::unordered_set<std::string> listed;
    // Seeding from the lines already present lists each change once across several calls that
    // share one vector.
    if (replaced) listed.insert(replaced->begin(), replaced->end());
    auto note = [&](std::u32string_view from, std::u32string_view to) {
        if (!replaced) return;
        const std::string line = guillemets(codePointsToUtf8(from)) + " → " +
                                 (to.empty() ? std::string("rien") : guillemets(codePointsToUtf8(to)));
        // A line reads "« Москва » → « Moskva »"; a drop is written "« x » → rien".
        if (listed.insert(line).second) replaced->push_back(line);
    };
    // A run of letters of another script is written in Latin letters as a
    // whole: a word reads better than its letters one by one.
    std::u32string foreign;
    auto flush = [&] {
        if (foreign.empty()) return;
        std::u32string latin;
        // Each transliterated character is kept if the code page holds it, else replaced by its
        // nearest, else by its plain letters when all of them fit. A combining mark with none of
        // these is dropped, and anything else becomes the placeholder.
        for (char32_t c : utf8ToCodePoints(latinLetters(foreign))) {
            if (unicodeToCp1252(c) != 0) {
                latin += c;
                continue;
            }
            const char32_t n = nearest(c);
            if (n != '?') {
                if (n != 0) latin += n;
                continue;
            }
            const std::u32string plain = utf8ToCodePoints(plainLetters(c));
            if (!plain.empty() &&
                std::all_of(plain.begin(), plain.end(), [](char32_t p) { return unicodeToCp1252(p) != 0; }))
                latin += plain;
            else if (!isMark(c))
                latin += placeholder;
        }
        note(foreign, latin);
        out += latin;
        foreign.clear();
    };
    // Each code point either stays (the code page holds it, or it is NUL), is dropped as a
    // pictograph, joins the pending foreign run when nearest finds nothing, or is replaced by its
    // nearest. All cases but the run flush first, so letters keep their order.
    for (char32_t cp : utf8ToCodePoints(nfc)) {
        if (cp == 0 || unicodeToCp1252(cp) != 0) {
            flush();
            out += cp;
            continue;
        }
        if (isPictograph(cp)) {
            flush();
            dropped = true;
            note(std::u32string(1, cp), {});
            continue;
        }
        const char32_t n = nearest(cp);
        if (n == '?') {
            foreign += cp;
            continue;
        }
        flush();
        if (n != 0) out += n;
        note(std::u32string(1, cp), n == 0 ? std::u32string() : std::u32string(1, n));
    }
    // A foreign run at the very end of the text is written here.
    flush();
    if (dropped) {  // no double space where a pictograph was
        // Collapses every double space in the output, not only those beside a pictograph: "a 😀 b"
        // becomes "a  b", then "a b".
        std::u32string single;
        for (char32_t c : out)
            if (!(c == U' ' && !single.empty() && single.back() == U' ')) single += c;
        out.swap(single);
    }
    return codePointsToUtf8(out);
}

// True only when at least one placeholder is found and all else is blank; empty or all-blank text
// gives false.
bool unreadable(std::string_view text) {
    bool any = false;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, kPlaceholder.size(), kPlaceholder) == 0) {
            any = true;
            i += kPlaceholder.size();
        } else if (isBlank(text[i])) {
            ++i;
        } else {
            return false;
        }
    }
    return any;
}

namespace {
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}  // namespace

// Bits pile up six per accepted character, and a byte is taken each time 8 are ready; older bits
// shift out of the 32-bit accumulator unused. Four characters give 24 bits, three bytes; two give
// 12 bits, one byte, and the 4 bits left over are dropped.
std::vector<std::uint8_t> fromBase64(std::string_view s) {
    std::vector<std::uint8_t> out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : s) {
        const auto v = kBase64.find(c);
        if (v == std::string_view::npos) continue;  // line breaks, padding
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

// The no-break spaces (U+00A0) keep each mark on the same line as the text.
std::string guillemets(std::string_view text) { return "«\u00A0" + std::string(text) + "\u00A0»"; }

}  // namespace vornel::interchange

namespace vornel::interchange {

std::optional<std::string> categoryLeaf(std::string_view path) {
    std::vector<std::string> parts(1);
    // Splits on single slashes, a "//" pair adding a literal slash: "$course$/top/Histoire // Géo"
    // gives "$course$", "top" and "Histoire / Géo".
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '/') {
            if (i + 1 < path.size() && path[i + 1] == '/') {
                parts.back() += '/';
                ++i;
            } else {
                parts.emplace_back();
            }
        } else {
            parts.back() += path[i];
        }
    }
    while (!parts.empty() && collapseSpaces(parts.back()).empty()) parts.pop_back();
    if (parts.empty()) return std::nullopt;
    const std::string leaf = collapseSpaces(parts.back());
    // front() is never read on an empty string here, because the last kept part is non-blank after
    // collapsing.
    if (leaf == "top" || leaf.front() == '$') return std::nullopt;
    return leaf;
}

std::string categoryPath(std::string_view name) {
    // Inverse of categoryLeaf for a name without extra blanks: "A/B" gives "$course$/top/A//B",
    // whose leaf is "A/B" again.
    std::string out = "$course$/top/";
    for (char c : name) {
        out += c;
        if (c == '/') out += '/';
    }
    return out;
}

std::int16_t mediaKindForName(std::string_view name) {
    // Only the text after the last dot counts: "Photo.JPEG" gives 10, "son.mp3.txt" gives 0, and a
    // name with no dot gives 0.
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return 0;
    const std::string ext = toLowerText(name.substr(dot + 1));
    if (ext == "mid" || ext == "midi") return 1;
    if (ext == "wav") return 2;
    if (ext == "mp3") return 3;
    if (ext == "avi") return 4;
    if (ext == "jpg" || ext == "jpeg" || ext == "bmp" || ext == "png" || ext == "gif") return 10;
    return 0;
}

}  // namespace vornel::interchange
