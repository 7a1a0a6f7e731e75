#pragma once
// A play engine on recorders and hand-driven timers, in a temporary
// program folder.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlayGame.h"
#include "QuestionBank.h"
#include "Recorders.h"
#include "TempDir.h"
#include "TestQuestions.h"

namespace vornel::test {

class RecordingView : public PlayView {
public:
    int refreshes = 0, paints = 0, closes = 0;
    std::vector<bool> focusCalls;  // the noTimeLimit argument of each call
    void refresh() override { ++refreshes; }
    void paintNow() override { ++paints; }
    void focusAfterAnswer(bool noTimeLimit) override { focusCalls.push_back(noTimeLimit); }
    void closeWindow() override { ++closes; }
};

// Recorded message boxes, with a look at the game while one is open.
class SpyDialogs : public RecordingDialogs {
public:
    std::function<void()> whileOpen;
    MsgResult message(const std::string& text, const std::string& title, MsgButtons buttons,
                      MsgIcon icon) override {
        if (whileOpen) whileOpen();
        return RecordingDialogs::message(text, title, buttons, icon);
    }
};

class PlayFixture : public ::testing::Test {
protected:
    TempDir dir;
    RecordingSound sound;
    RecordingMusic music;
    RecordingBeeper beeper;
    RecordingLauncher launcher;
    SpyDialogs dialogs;
    ScriptedRandom random;
    Services services{sound, music, beeper, launcher, dialogs, random};
    FakeTimer tQuestion, tJingle, tMsg, tPari;
    RecordingView view;
    GameSetup setup;
    GameOptions options;
    std::unique_ptr<PlayGame> game;
    PlayerInputs inputs;  // given to the game before its welcome message

    PlayFixture() {
        dir.enter();
        setup.bankName = "BASE.QZB";
        setup.playerNames = {"ALICE     ", "BOB       ", "CHLOE     "};
        setup.playerCount = 2;
        setup.answerDelay = 60;
        setup.speedFactor = 1.0f;
    }

    // Writes BASE.TMP and opens the window on it; the deck keeps the file
    // order. The welcome message is answered.
    void start(const std::vector<QuestionRecord>& records, int players = 2) {
        writeBank("BASE.TMP", records);
        for (std::size_t i = 0; i < records.size(); ++i) random.ints.push_back(1);
        setup.playerCount = players;
        setup.questionCount = static_cast<int>(records.size());
        game = std::make_unique<PlayGame>(setup, options, services,
                                          PlayTimers{tQuestion, tJingle, tMsg, tPari}, view);
        game->setUp();
        game->setInputs(inputs);
        game->welcome();
    }

    const GameState& state() const { return game->state(); }
    const PlayScreen& screen() const { return game->screen(); }
    void key(char32_t c) { game->keyPressed(c); }
    void keys(const std::u32string& s) {
        for (char32_t c : s) key(c);
    }

    // Ticks the bet window and the display until the answer window opens;
    // returns the number of display ticks.
    int runDisplay() {
        int ticks = 0;
        while (tQuestion.on && ticks < 10000) {
            if (tPari.on) tPari.tick();
            tQuestion.tick();
            ++ticks;
        }
        return ticks;
    }
    // Ticks the bet window to its end (the display timer stands still
    // meanwhile); returns the intervals it ran with.
    std::vector<int> runBetWindow() {
        std::vector<int> intervals;
        while (tPari.on && intervals.size() < 50) {
            intervals.push_back(tPari.ms);
            tQuestion.tick();
            tPari.tick();
        }
        return intervals;
    }
    // Ticks the answer window until it closes; returns the number of ticks.
    int runAnswerWindow(int limit = 10000) {
        int ticks = 0;
        while (tJingle.on && ticks < limit) {
            tJingle.tick();
            ++ticks;
        }
        return ticks;
    }
    // One whole question: space bar, display, `answers` typed in the answer
    // window, answer window to its end.
    void playQuestion(const std::u32string& answers = U"") {
        key(U' ');
        runDisplay();
        keys(answers);
        runAnswerWindow();
    }
    std::vector<std::string> soundsPlayed() const { return sound.files(); }
};

}  // namespace vornel::test
