#pragma once
// The settings of the class game (every pupil on a phone), in the [classe]
// section of vornelgame.ini: port, joueursMax, tempsReponse and ecoute.
// The options window edits the first three.

#include <filesystem>
#include <string>

#include "OptionsLock.h"

namespace vornel {

inline constexpr const char* kClassSection = "classe";
inline constexpr int kClassDefaultPort = 8080;
inline constexpr int kClassPortMax = 65535;
inline constexpr int kClassDefaultPlayers = 60;
inline constexpr int kClassPlayersLimit = 1000;
inline constexpr int kClassDefaultAnswerSeconds = 20;
inline constexpr int kClassAnswerSecondsMax = 600;

struct ClassOptions {
    int port = kClassDefaultPort;                    // 0: any free port
    int maxPlayers = kClassDefaultPlayers;           // 1..1000
    int answerSeconds = kClassDefaultAnswerSeconds;  // 0: no time limit
    std::string listen;                              // the address to listen on; empty: every address
    bool operator==(const ClassOptions&) const = default;
};

// The section's values; a missing, malformed or out-of-range value gives
// its default.
ClassOptions readClassOptions(const std::filesystem::path& file = kGameSettingsFile);

// Port, maximum of players and answer time as typed in the options window,
// spaces around them ignored. On success `options` gets them and the text
// is empty; otherwise `options` is unchanged and the text says, in French,
// what the first wrong value must be.
std::string parseClassOptions(const std::string& port, const std::string& maxPlayers,
                              const std::string& answerSeconds, ClassOptions& options);

// Writes port, joueursMax and tempsReponse (ecoute is left as it is); false
// when the file cannot be written.
bool writeClassOptions(const ClassOptions& options, const std::filesystem::path& file = kGameSettingsFile);

}  // namespace vornel
