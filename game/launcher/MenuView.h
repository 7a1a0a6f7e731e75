#pragma once
// What the main menu's logic asks of its window, beside showing the
// controls' values.

namespace vornel {

class MenuView {
public:
    virtual ~MenuView() = default;
    // Show the controls' values (MainMenuControls).
    virtual void refresh() = 0;
    // Lay the window out for the screen size (start of the load).
    virtual void adapteEcran() = 0;
    // Show the options window (the main menu is disabled meanwhile).
    virtual void showOptionsWindow() = 0;
    // Start the scrolling message from its first position.
    virtual void restartScroll() {}
    // Start the one-shot timer that opens the tips window.
    virtual void startTipsTimer() = 0;
    // The game is prepared: unload the main menu and open the play window.
    virtual void startGame() = 0;
};

}  // namespace vornel
