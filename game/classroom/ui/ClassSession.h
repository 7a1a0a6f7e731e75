#pragma once
// One class game from the lobby to the results: its rules, its server and
// its questions. Made by the game's window hand-over when the teacher
// starts a class game; the server stops when the session ends.

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ClassCycle.h"
#include "ClassGame.h"
#include "ClassServer.h"
#include "QuestionRecord.h"
#include "ThemeCatalogue.h"

namespace vornel::classroom {

struct ClassSettings {
    int port = 8080;
    int maxPlayers = kDefaultMaxPlayers;
    int answerSeconds = 20;  // 0: no time limit
    std::string listen;      // the address to listen on; empty: every address
};

// [classe] of vornelgame.ini: port (0: any free one), joueursMax,
// tempsReponse (seconds, 0 for no limit), ecoute (one address to listen on,
// all when empty); out-of-range values fall back to the defaults.
ClassSettings readClassSettings(const std::string& iniFile);

struct ClassSession {
    ClassSession(ClassSettings settings, std::vector<QuestionRecord> deck, ThemeCatalogue themes,
                 std::string bankName, bool betMode);
    ~ClassSession();

    ClassSettings settings;
    std::string bankName;
    std::mt19937_64 engine;
    std::unique_ptr<ClassGame> game;
    std::unique_ptr<ClassServer> server;
    std::unique_ptr<ClassCycle> cycle;
};

}  // namespace vornel::classroom
