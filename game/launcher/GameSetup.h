#pragma once
// The settings of one game, shared by the main menu, the options window,
// the preparation and the play window. One value for the whole run.

#include <array>
#include <string>

#include "ThemeCatalogue.h"

namespace vornel {

struct GameSetup {
    std::string bankName;                   // active bank, relative to the program folder
    ThemeCatalogue themeNames;              // theme names of the active bank
    int playerCount = 1;                    // 1 to 3
    std::array<std::string, 3> playerNames; // upper case, trimmed, padded to 10 characters
    int questionCount = 50;                 // 20, 50, 100 or 10..95
    bool allThemes = false;                 // prepared on "TOUS LES THEMES"
    bool betMode = false;
    bool soundOff = false;
    bool musicOff = false;
    bool noTimeLimit = false;
    int answerDelay = 60;                   // 10 to 32000
    float speedFactor = 1.0f;               // 6 without time limit, else 60 / answerDelay
};

}  // namespace vornel
