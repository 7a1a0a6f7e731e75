#pragma once
// Unicode rules of the importer, on ICU: composed form, pictographs, and
// other scripts written with Latin letters.

#include <string>
#include <string_view>

namespace vornel::interchange {

// The composed form (NFC) of a UTF-8 text: "e" + U+0301 becomes "é".
std::string composed(std::string_view utf8);

// Emoji, pictographs and what only builds them (skin tones, flags' letters,
// the emoji variation selector, keycaps, tags).
bool isPictograph(char32_t cp);

// A mark that only sits on the letter before it (U+0303, the combining tilde).
bool isMark(char32_t cp);

// A run of characters of another script in Latin letters ("Москва" ->
// "Moskva", "北京" -> "běi jīng"); letters with marks stay as they come.
std::string latinLetters(std::u32string_view run);

// One character without its marks in plain letters ("ḗ" -> "e", "ı" ->
// "i"); empty when no plain form exists.
std::string plainLetters(char32_t cp);

}  // namespace vornel::interchange
