#pragma once
// Finding another sheet of the open bank: by number, by a text of the
// question, the next marked sheet or the next sheet with a media file.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "QuestionBank.h"

namespace vornel {

// The four option buttons `optrech` of the search window, by index.
enum class SearchMode { Number = 0, Text = 1, Mark = 2, Media = 3 };

// Reads the sheet's record n (1-based).
using RecordReader = std::function<QuestionRecord(std::int64_t)>;

// A number read the way a decimal literal is read: leading digits, an
// optional point and decimals; reading stops at the first other character,
// and a text that does not start with a number reads as 0.
double readDecimalLiteral(std::string_view text);
// To the nearest whole number, halves to the even neighbour (2.5 -> 2).
std::int64_t roundHalfEven(double value);

// A text as the search compares it: lower case, without accents or
// ligatures ("Œuvre" -> "oeuvre", "É" -> "e"), typographic apostrophes and
// non-breaking spaces as typed on a keyboard ("l’été" -> "l'ete").
std::string searchFold(std::string_view utf8);

// True when the record matches the mode's value (modes Text, Mark, Media);
// the text of mode Text is found whatever its letter case and accents.
bool sheetMatches(SearchMode mode, std::string_view value, const QuestionRecord& record);

// The sheet that "&Rechercher" moves to from sheet `current` of a bank of
// `count` sheets, or nothing. `value` is the number typed (Number) or the
// text to find (Text), exactly as typed; the other modes ignore it.
// The scan of Text/Mark/Media looks at current + 1 .. count, then, when that
// found nothing and current > 1, at 1 .. current.
std::optional<std::int64_t> findNextSheet(SearchMode mode, std::string_view value, std::int64_t current,
                                          std::int64_t count, const RecordReader& read);
std::optional<std::int64_t> findNextSheet(SearchMode mode, std::string_view value, std::int64_t current,
                                          std::int64_t count, const QuestionBank& bank);

// The message shown when findNextSheet finds nothing (exclamation icon,
// the program's name as title); an empty number asks for one.
std::string searchFailedMessage(SearchMode mode, std::string_view value);

}  // namespace vornel
