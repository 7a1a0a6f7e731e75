#pragma once
// The choices of the main menu kept for the next game and the next run, in
// vornelgame.ini ([partie]): players and names, number of questions, theme
// entry, betting mode, the bank in use and the editor button; and the
// personal selection of themes of each bank ([themesPerso]).

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "OptionsLock.h"

namespace vornel {

struct MenuChoices {
    int playerCount = 1;                 // 1 to 3
    std::array<std::string, 3> names;    // as typed, trimmed
    int questionChoice = 1;              // OptNbQUESTION: 0 (20), 1 (50), 2 (100), 3 custom
    int customCount = 10;                // the custom number, 10 to 95
    // The theme entry: all themes, the personal selection, or one theme of
    // the bank (0 to 8).
    enum class Themes { All, Personal, One };
    Themes themes = Themes::All;
    int theme = 0;
    bool betMode = false;
    std::string bank;                    // the bank in use; empty: none chosen yet
    bool editorAllowed = false;          // the main menu's editor button

    bool operator==(const MenuChoices&) const = default;
};

inline constexpr const char* kMenuSection = "partie";
inline constexpr const char* kPersonalThemesSection = "themesPerso";

// What the file holds; values that are missing or out of range keep the
// defaults above (a first start: one player, 50 questions, all themes).
MenuChoices readMenuChoices(const std::filesystem::path& ini = kGameSettingsFile);
bool writeMenuChoices(const MenuChoices& choices, const std::filesystem::path& ini = kGameSettingsFile);

// The personal selection of a bank (its file name, letter case aside), or
// nothing when the bank has none of its own yet.
std::optional<std::array<bool, 9>> readPersonalThemes(const std::string& bank,
                                                      const std::filesystem::path& ini = kGameSettingsFile);
bool writePersonalThemes(const std::string& bank, const std::array<bool, 9>& chosen,
                         const std::filesystem::path& ini = kGameSettingsFile);

}  // namespace vornel
