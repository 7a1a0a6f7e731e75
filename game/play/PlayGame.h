#pragma once
// The engine of the play window: set-up and deck, the question cycle and
// its timers, the players' keys and the judging, the betting mode and the
// end of the game. It changes GameState and the screen model and talks to
// the window through PlayView; time comes from the four injected timers.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "AnswerKeys.h"
#include "GameOptions.h"
#include "GameSetup.h"
#include "GameState.h"
#include "Platform.h"
#include "PlayScreen.h"
#include "PlayView.h"

namespace vornel {

struct PlayTimers {
    Timer& question;  // TimerQuestion: display ticks
    Timer& jingle;    // TimerJingle: answer window
    Timer& msg;       // TimerMSG: blinks the prompt
    Timer& pari;      // TimerPari: bet window
};

class PlayGame {
public:
    PlayGame(GameSetup& setup, GameOptions& options, Services& services, PlayTimers timers, PlayView& view);
    PlayGame(const PlayGame&) = delete;
    PlayGame& operator=(const PlayGame&) = delete;

    // Opening the window, before it is shown: draws the deck from BASE.TMP
    // (deleted afterwards), lays out the players' columns.
    void setUp(const std::filesystem::path& workingFile = "BASE.TMP");
    // Once the window is shown: the welcome message and the start prompt.
    // With no question to play, tells the players and closes the window.
    void welcome();

    // The players' keys and controllers (standard keys, no controller until set).
    void setInputs(const PlayerInputs& inputs) { m_inputs = inputs; }
    const PlayerInputs& inputs() const { return m_inputs; }

    // Events of the window. A key press is known by its place when the
    // platform gives one (see AnswerKeys.h), else by the character typed.
    void keyPressed(const KeyPress& press);
    void keyPressed(char32_t typed) { keyPressed(KeyPress{0, typed}); }
    // Answer (or bet) `value` 1..3 of player `slot` from a controller's button.
    void controllerAnswer(int slot, int value);
    void onQuestionTick();
    void onJingleTick();
    void onMessageTick();
    void onBetTick();
    void quitGame();
    void showKeysHelp();
    void showBettingHelp();
    // The ranking screen's buttons: a new game with the same players,
    // settings and bank, or back to the main menu. Both close the window.
    void replay();
    void backToMenu();
    bool replayRequested() const { return m_replay; }
    // The help screen's "Fermer" (also Escape, Enter or the space bar).
    void closeHelp();
    // The window is being closed by other means than the game (window
    // manager): asks as CommandQuit does; true when the window may close.
    bool closeRequested();

    const GameState& state() const { return m_state; }
    const PlayScreen& screen() const { return m_screen; }
    bool closed() const { return m_closed; }

private:
    void showPrompt(const std::string& message);
    void clearQuestion();
    void spaceBar();
    void playerKey(int slot, int value);
    std::vector<std::string> inputPhrases() const;
    void startQuestion();
    void openBetWindow();
    void typeCharacter(int phase, const std::u32string& text, int charPos);
    void closeDisplay();
    void endAnswerWindow();
    void judgeAnswers();
    void bookBet(int slot, bool right);
    void endOfGame();
    void checkBestScores();
    void showRanking();
    void abandon();
    void close();
    void openHelp(const std::string& title, const std::string& text);
    void pauseTimers();
    void resumeTimers();

    // A message box of the window; the game's timers wait while it is open.
    MsgResult message(const std::string& text, const std::string& title, MsgButtons buttons = MsgButtons::Ok,
                      MsgIcon icon = MsgIcon::None);
    // A sound effect of the program folder, skipped when sounds are off.
    void effect(const std::string& file, bool wait = false);
    std::string programFile(const std::string& name) const;
    std::string mediaFile() const;
    std::vector<std::string> trimmedNames() const;

    GameSetup& m_setup;
    GameOptions& m_options;
    Services& m_services;
    PlayTimers m_timers;
    PlayView& m_view;
    GameState m_state;
    PlayScreen m_screen;
    PlayerInputs m_inputs;
    bool m_closed = false;
    bool m_replay = false;
    std::array<bool, 4> m_pausedTimers{};
};

}  // namespace vornel
