#include "SheetSearch.h"

#include <charconv>
#include <cmath>

#include "Text.h"

namespace vornel {

double readDecimalLiteral(std::string_view text) {
    const std::string t = trimSpaces(text);
    std::size_t end = 0;
    while (end < t.size() && t[end] >= '0' && t[end] <= '9') ++end;
    const std::size_t digits = end;
    if (end < t.size() && t[end] == '.') {
        ++end;
        while (end < t.size() && t[end] >= '0' && t[end] <= '9') ++end;
    }
    // "." alone, or ".5": no leading digit is needed before the decimals.
    if (end == 0 || (digits == 0 && end == 1)) return 0.0;
    double value = 0.0;
    // from_chars does not depend on the locale's decimal separator.
    std::from_chars(t.data(), t.data() + end, value, std::chars_format::fixed);
    return value;
}

std::int64_t roundHalfEven(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor;
    auto whole = static_cast<std::int64_t>(floor);
    if (diff > 0.5 || (diff == 0.5 && whole % 2 != 0)) ++whole;
    return whole;
}

std::string searchFold(std::string_view utf8) {
    std::u32string out;
    for (char32_t c : utf8ToCodePoints(toLowerText(utf8))) {
        switch (c) {
            case U'à': case U'á': case U'â': case U'ã': case U'ä': case U'å': case U'À': case U'Â': case U'Ä':
                out += U'a'; break;
            case U'ç': case U'Ç': out += U'c'; break;
            case U'è': case U'é': case U'ê': case U'ë': case U'È': case U'É': case U'Ê': case U'Ë':
                out += U'e'; break;
            case U'ì': case U'í': case U'î': case U'ï': case U'Î': case U'Ï': out += U'i'; break;
            case U'ñ': case U'Ñ': out += U'n'; break;
            case U'ò': case U'ó': case U'ô': case U'õ': case U'ö': case U'ø': case U'Ô': case U'Ö':
                out += U'o'; break;
            case U'ù': case U'ú': case U'û': case U'ü': case U'Ù': case U'Û': case U'Ü': out += U'u'; break;
            case U'ý': case U'ÿ': case U'Ÿ': out += U'y'; break;
            case U'š': case U'Š': out += U's'; break;
            case U'ž': case U'Ž': out += U'z'; break;
            case U'æ': case U'Æ': out += U"ae"; break;
            case U'œ': case U'Œ': out += U"oe"; break;
            case U'ß': out += U"ss"; break;
            case U'’': case U'‘': out += U'\''; break;
            case 0xA0: case 0x202F: out += U' '; break;
            default: out += c; break;
        }
    }
    return codePointsToUtf8(out);
}

bool sheetMatches(SearchMode mode, std::string_view value, const QuestionRecord& record) {
    switch (mode) {
        case SearchMode::Text: {
            // The question as stored, with the spaces that pad it to its width.
            const std::string stored =
                decodeRaw(record.bytes.data() + QuestionRecord::kQuestion, QuestionRecord::kQuestionWidth);
            return searchFold(stored).find(searchFold(value)) != std::string::npos;
        }
        case SearchMode::Mark:
            return record.marquage() != 0;
        case SearchMode::Media:
            return !record.fileMedia().empty();
        case SearchMode::Number:
            return false;
    }
    return false;
}

std::optional<std::int64_t> findNextSheet(SearchMode mode, std::string_view value, std::int64_t current,
                                          std::int64_t count, const RecordReader& read) {
    if (mode == SearchMode::Number) {
        const double number = readDecimalLiteral(value);
        if (number >= 1.0 && number <= static_cast<double>(count)) return roundHalfEven(number);
        return std::nullopt;
    }
    for (std::int64_t n = current + 1; n <= count; ++n)
        if (sheetMatches(mode, value, read(n))) return n;
    // The second pass ends on the current sheet itself; it never runs from
    // sheet 1, and never looks past the last sheet.
    if (current > 1) {
        const std::int64_t last = current < count ? current : count;
        for (std::int64_t n = 1; n <= last; ++n)
            if (sheetMatches(mode, value, read(n))) return n;
    }
    return std::nullopt;
}

std::optional<std::int64_t> findNextSheet(SearchMode mode, std::string_view value, std::int64_t current,
                                          std::int64_t count, const QuestionBank& bank) {
    return findNextSheet(mode, value, current, count,
                         [&bank](std::int64_t n) { return readRecord(bank, n); });
}

std::string searchFailedMessage(SearchMode mode, std::string_view value) {
    if (mode == SearchMode::Number) {
        if (trimSpaces(value).empty()) return "Tapez le numéro de la fiche à afficher.";
        return "La fiche numéro " + trimSpaces(value) + " n'existe pas\u00A0!";
    }
    if (mode == SearchMode::Text) return "Aucune question ne contient ce texte.";
    return "Aucune question trouvée.";
}

}  // namespace vornel
