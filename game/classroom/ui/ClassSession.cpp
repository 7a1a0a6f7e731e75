#include "ClassSession.h"

#include <algorithm>

namespace vornel::classroom {

namespace {

// A seed from the system's random source for the tokens and the code.
std::mt19937_64 seededEngine() {
    std::random_device device;
    std::seed_seq seq{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seq);
}

}  // namespace

ClassSession::ClassSession(ClassSettings settingsIn, std::vector<QuestionRecord> deck, ThemeCatalogue themes,
                           std::string bank, bool betMode)
    : settings(settingsIn), bankName(std::move(bank)), engine(seededEngine()) {
    const std::string code = std::to_string(1000 + engine() % 9000);
    const int questions = std::max(1, static_cast<int>(deck.size()) - 1);
    game = std::make_unique<ClassGame>(ClassGameConfig{code, questions, betMode, settings.maxPlayers},
                                       [this] { return engine(); });
    ServerLimits limits;
    limits.firstPort = settings.port;
    limits.maxPlayers = settings.maxPlayers;
    server = std::make_unique<ClassServer>(*game, limits);
    cycle =
        std::make_unique<ClassCycle>(*game, std::move(deck), themes, Millis{settings.answerSeconds} * 1000);
}

ClassSession::~ClassSession() {
    if (server) server->stop();
}

}  // namespace vornel::classroom
