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
inline constexpr const char* kDefaultMasterPassword = "pivolune";

// The master password: the value of "masterPassword=" in the settings file
// (spaces around it removed); the built-in word when the file or the line is
// missing. An empty value switches the master password off.
std::string readMasterPassword(const std::filesystem::path& file = kGameSettingsFile);

// Whether the options are protected by `passwordCopy`.
bool optionsProtected(std::string_view passwordCopy);
// Whether `entered` (the password box, trimmed) opens the protected options:
// it equals the password (trimmed) or the master password, letter case
// included.
bool passwordOpens(std::string_view entered, std::string_view passwordCopy, std::string_view master);

}  // namespace vornel
