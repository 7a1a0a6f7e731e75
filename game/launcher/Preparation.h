#pragma once
// The preparation of a game: the eligible questions of the active bank
// copied whole into the working file BASE.TMP, and the rules on the names
// typed in the main menu.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vornel {

// Which questions of the bank a game may ask.
struct ThemeSelection {
    enum class Kind { None, All, Personal, One };
    Kind kind = Kind::None;
    std::array<bool, 9> chosen{};  // Personal: the ticked themes
    int theme = 0;                 // One: the theme

    static ThemeSelection all() { return {Kind::All, {}, 0}; }
    static ThemeSelection personal(const std::array<bool, 9>& chosen) { return {Kind::Personal, chosen, 0}; }
    static ThemeSelection one(int theme) { return {Kind::One, {}, theme}; }
};

// Replaces `workingFile` with the eligible records of `bank`, whole and in
// this order: all records in bank order; the records of one theme in bank
// order; for the personal selection, the records of the lowest ticked
// theme in bank order, then those of the next ticked theme, and so on.
// Records whose theme is above 8 belong to no theme. A bank that is
// missing or cannot be read counts as empty. Returns the number of records
// written (-1 with no selection, and then nothing is written), or nothing
// when the working file cannot be written.
std::optional<std::int64_t> copyEligibleQuestions(const std::filesystem::path& bank,
                                                  const std::filesystem::path& workingFile,
                                                  const ThemeSelection& selection);

// The message of a game that cannot start: the selection has `available`
// questions (a negative count, no selection, is none) and the game asks
// for `needed`.
std::string notEnoughQuestionsText(std::int64_t available, int needed);

// The reset word typed as the first player's name (spaces around it and
// letter case do not count).
bool isResetWord(std::string_view firstName);
// A typed name as the game keeps it: trimmed, upper case, padded with
// spaces to 10 characters.
std::string playerNameFor(std::string_view typed);

}  // namespace vornel
