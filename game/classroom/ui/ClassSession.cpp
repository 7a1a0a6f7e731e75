#include "ClassSession.h"

#include <algorithm>

#include "IniFile.h"

namespace vornel::classroom {

namespace {

int number(const std::map<std::string, std::string>& values, const char* key, int fallback, int lo, int hi) {
    const auto it = values.find(key);
    if (it == values.end()) return fallback;
    try {
        std::size_t used = 0;
        const int v = std::stoi(it->second, &used);
        return used == it->second.size() && v >= lo && v <= hi ? v : fallback;
    } catch (...) {
        return fallback;
    }
}

// A seed from the system's random source for the tokens and the code.
std::mt19937_64 seededEngine() {
    std::random_device device;
    std::seed_seq seq{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seq);
}

}  // namespace

ClassSettings readClassSettings(const std::string& iniFile) {
    const auto values = readIniSection(iniFile, "classe");
    ClassSettings s;
    s.port = number(values, "port", s.port, 0, 65535);
    if (const auto it = values.find("ecoute"); it != values.end()) s.listen = it->second;
    s.maxPlayers = number(values, "joueursMax", s.maxPlayers, 1, kMaxPlayersLimit);
    s.answerSeconds = number(values, "tempsReponse", s.answerSeconds, 0, 600);
    return s;
}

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
