#pragma once
// Presentation values of the main menu kept for the whole run of the game
// program: they outlive the menu window, which is made again after every
// game.

#include <string>

namespace vornel {

struct PresentationState {
    int gifFrame = 0;        // next frame of the baby animation, 0 to 5
    int starStep = 0;        // growth step of the star, 0 to 10
    int starDirection = 1;   // 1 growing, -1 shrinking; 1 at every load of the menu
    std::string scrollText;  // the scrolling message
    int scrollPos = 1;       // position of the next scroll frame, from 1
};

}  // namespace vornel
