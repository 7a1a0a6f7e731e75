#pragma once
// The password lock of the options window.

#include <filesystem>
#include <string>
#include <string_view>

namespace vornel {

// The program folder's settings file of the game, and the master password
// that opens the options whatever password is set.
inline constexpr const char* kGameSettingsFile = "vornelgame.ini";
inline constexpr const char* kMasterPasswordKey = "masterPassword";

// The master password: the value of "masterPassword=" in the settings file
// (spaces around it removed). The program folder is delivered with it; no
// file, no line or an empty value means no master password.
std::string readMasterPassword(const std::filesystem::path& file = kGameSettingsFile);

// Whether the options are protected by `passwordCopy`.
bool optionsProtected(std::string_view passwordCopy);
// Whether `entered` (the password box, trimmed) opens the protected options:
// it equals the password (trimmed) or the master password, letter case
// included.
bool passwordOpens(std::string_view entered, std::string_view passwordCopy, std::string_view master);

}  // namespace vornel
