#pragma once
// What the engine asks of the play window beyond the screen model.

namespace vornel {

class PlayView {
public:
    virtual ~PlayView() = default;
    // The screen model has changed: show it (at the next paint).
    virtual void refresh() = 0;
    // Show the screen model and paint it at once (before a sound that holds
    // the window).
    virtual void paintNow() = 0;
    // Focus back to the window once the answers are judged: to the edit box
    // Text1 in the limited mode, to the window and then the first answer
    // box without time limit.
    virtual void focusAfterAnswer(bool noTimeLimit) = 0;
    // The game is over or abandoned: the window closes.
    virtual void closeWindow() = 0;
};

}  // namespace vornel
