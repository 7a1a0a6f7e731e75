#pragma once
// The state of one game in the play window: the deck, the players and the
// display state of the question being played. One per play window.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "QuestionRecord.h"

namespace vornel {

// The largest number of questions a game can hold.
inline constexpr int kMaxDeck = 3000;

struct PlayerState {
    std::string name;    // upper case, padded with spaces to 10 characters
    int rightCount = 0;  // right answers so far in this game
    int answer = 0;      // 1..3 for the current question, 0 for none
    bool answeredMark = false;
    int bet = 1;        // 1..3, betting mode
    int betPoints = 0;  // betting mode, may be negative
};

struct GameState {
    // deck[k] is the k-th question of the game (1 <= k <= questionCount);
    // deck[0] is never used.
    std::vector<QuestionRecord> deck;
    int questionCount = 0;
    int currentNumber = 0;    // 0 until the first question starts
    bool inProgress = false;  // from the first tick of a question until it is judged
    std::array<PlayerState, 3> players;
    int playerCount = 1;
    bool betMode = false;
    bool allThemes = false;
    std::filesystem::path mediaFolder;
    int correctNumber = 0;  // 1..3, 0 at start

    // Display state of the question being played.
    int phase = 0;    // 0 question, 1..3 answers, 4 closing pause
    int charPos = 1;  // next character to show in the phase, from 1
    int elapsed = 0;  // ms waited in the phase; jingle count in the answer window
    bool pictureLoaded = false;

    const QuestionRecord& current() const { return deck.at(static_cast<std::size_t>(currentNumber)); }
    bool takesPart(int slot) const { return slot >= 0 && slot < playerCount; }
};

// A name as the play window keeps it: trimmed, upper case, cut or padded
// with spaces to 10 characters.
std::string playerName(const std::string& typed);

}  // namespace vornel
