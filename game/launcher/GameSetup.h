#pragma once
// The settings of one game, shared by the main menu, the options window,
// the preparation and the play window, and the other values the main menu
// keeps for the whole run. One value of each lives as long as the program.

#include <array>
#include <cstdint>
#include <string>

#include "PresentationState.h"
#include "ThemeCatalogue.h"

namespace vornel {

// Title of the game's message boxes.
inline constexpr const char* kGameTitle = "Vornel";

struct GameSetup {
    std::string bankName;                   // active bank, relative to the program folder
    ThemeCatalogue themeNames;              // theme names of the active bank
    int playerCount = 1;                    // 1 to 3
    bool classMode = false;                 // the whole class plays on its phones
    std::array<std::string, 3> playerNames; // upper case, trimmed, padded to 10 characters
    int questionCount = 50;                 // 20, 50, 100 or 10..95
    bool allThemes = false;                 // prepared on "TOUS LES THEMES"
    bool betMode = false;
    bool soundOff = false;
    bool musicOff = false;
    bool noTimeLimit = false;
    int answerDelay = 60;                   // ms per jingle tick, 10 to 32000
    float speedFactor = 1.0f;               // typing speed: 0.5 slow, 1 normal, 2 fast
};

// Values of the main menu that outlive its window.
struct LauncherValues {
    std::string defaultBankCopy;            // default bank as last read from the store, trimmed
    std::string passwordCopy;               // working copy of the options password
    int screenWidth = 0;                    // screen size in pixels, found at each load
    int screenHeight = 0;
    std::array<std::int64_t, 9> themeCounts{};  // questions of each theme 0..8 in the active bank
    std::int64_t bankSize = 0;              // whole records of the active bank
    PresentationState presentation;         // the menu's animations and scrolling message
    bool tipsShown = false;                 // the tips window opens once a run, at start
};

}  // namespace vornel
