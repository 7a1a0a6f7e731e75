#pragma once
// Text helpers shared by the readers and writers of the interchange formats.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornel::interchange {

// A file's bytes as UTF-8: a UTF-8 byte-order mark is dropped; text that is
// not valid UTF-8 is taken as Windows-1252. Throws FormatError at the first
// byte that no text file holds (a zero byte, a control character other than
// tab, line feed, form feed and carriage return).
std::string decodeInput(std::string_view bytes);
// True when `bytes` (after a byte-order mark) is valid UTF-8.
bool isValidUtf8(std::string_view bytes);

// Runs of spaces, tabs and line breaks become one space; none at the ends.
std::string collapseSpaces(std::string_view text);
// Spaces, tabs and line breaks removed at both ends.
std::string trimBlank(std::string_view text);

// The start of a question for a report line: its first six words, "…" when
// more follow.
std::string firstWords(std::string_view text);

// A name compared without letter case, accents or extra spaces
// ("Littérature / B.D." and "litterature / b.d." fold alike).
std::string foldName(std::string_view name);

// What stands for a character that has no Latin letters: a sign that does
// not read as punctuation ("?" reads as a question mark).
inline constexpr std::string_view kPlaceholder = "¤";

// `text` in composed form (NFC) with every character Windows-1252 cannot
// hold replaced: by the nearest one it has (a dash, a plain letter, a
// space), by Latin letters for another script ("Москва" -> "Moskva"), or
// by kPlaceholder; zero-width characters, emoji and pictographs dropped.
// `replaced` receives "« Москва » → « Moskva »" once per distinct change.
std::string toWindows1252Range(std::string_view text, std::vector<std::string>* replaced = nullptr);

// True when a text is only placeholders (and blanks): nothing of it reads.
bool unreadable(std::string_view text);

// The bytes of base64 text; line breaks, padding and other signs are skipped.
std::vector<std::uint8_t> fromBase64(std::string_view text);

// "«" + text + "»" with the French spaces.
std::string guillemets(std::string_view text);

}  // namespace vornel::interchange

namespace vornel::interchange {

// The last name of a category path, "$course$/top/Histoire // Géo" ->
// "Histoire / Géo" ("//" is a slash inside a name); nothing for a path that
// names only the top ("$course$/top", "").
std::optional<std::string> categoryLeaf(std::string_view path);
// A category path for a theme name: "$course$/top/" and the name with its
// slashes doubled.
std::string categoryPath(std::string_view name);

// The media kind of TypeMedia for a file name's extension: 1 MIDI, 2 WAV,
// 3 MP3, 4 video, 10 picture (any letter case); 0 for any other.
std::int16_t mediaKindForName(std::string_view name);

}  // namespace vornel::interchange
