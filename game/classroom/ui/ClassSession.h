#pragma once
// One class game from the lobby to the results: its rules, its server and
// its questions. Made by the game's window hand-over when the teacher
// starts a class game; the server stops when the session ends.

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ClassCycle.h"
#include "ClassGame.h"
#include "ClassOptions.h"
#include "ClassServer.h"
#include "QuestionRecord.h"
#include "ThemeCatalogue.h"

namespace vornel::classroom {

// [classe] of vornelgame.ini (see ClassOptions.h).
using ClassSettings = ClassOptions;
inline ClassSettings readClassSettings(const std::string& iniFile) { return readClassOptions(iniFile); }

struct ClassSession {
    ClassSession(ClassSettings settings, std::vector<QuestionRecord> deck, ThemeCatalogue themes,
                 std::string bankName, bool betMode);
    ~ClassSession();

    ClassSettings settings;
    std::string bankName;
    // How the projector shows the questions, as the keyboard game does:
    // the display pace, the sound effects, the bank's media folder.
    float speedFactor = 1.0f;
    bool soundOff = false;
    std::filesystem::path mediaFolder;
    std::mt19937_64 engine;
    std::unique_ptr<ClassGame> game;
    std::unique_ptr<ClassServer> server;
    std::unique_ptr<ClassCycle> cycle;
};

}  // namespace vornel::classroom
