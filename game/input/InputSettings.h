#pragma once
// The players' keys and controllers as kept in the game's settings file
// ([touches] and [manettes] of vornelgame.ini; options.prm stays as it is).

#include <filesystem>

#include "AnswerKeys.h"
#include "ControllerAssignments.h"
#include "OptionsLock.h"

namespace vornel {

struct InputSettings {
    KeyMap keys = defaultKeyMap();
    ControllerAssignments::Choices controllers;
    bool operator==(const InputSettings&) const = default;
};

// Missing or damaged keys give the standard keys (all nine together: a
// half-read map could give two answers one key); a damaged controller line
// gives no controller to that player.
InputSettings readInputSettings(const std::filesystem::path& file = kGameSettingsFile);
bool writeInputSettings(const InputSettings& settings, const std::filesystem::path& file = kGameSettingsFile);

}  // namespace vornel
