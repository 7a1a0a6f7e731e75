#pragma once
// The password lock of the options window.

#include <filesystem>
#include <string>
#include <string_view>

namespace vornel {

// The program folder's settings file of the game, and the master password
// that opens the options whatever password is set. The file keeps only a
// salted hash of it ("masterPasswordHash=", see PasswordHash.h).
inline constexpr const char* kGameSettingsFile = "vornelgame.ini";
inline constexpr const char* kMasterPasswordHashKey = "masterPasswordHash";
// The plain word, as earlier versions kept it and as a teacher writes a new
// master password in.
inline constexpr const char* kMasterPasswordKey = "masterPassword";

// The record of the master password in the settings file (spaces around it
// removed); empty when there is none (no file, no line, an empty value). A
// word found in plain text in "masterPassword=" wins over the record: its
// record is made and written into "masterPasswordHash=" of the same section
// and the plain line is emptied, so the word stays in the file no longer
// than the first time it is read (when the file cannot be written the
// returned record still carries it).
std::string loadMasterPasswordRecord(const std::filesystem::path& file = kGameSettingsFile);

// Whether the options are protected by `passwordCopy`.
bool optionsProtected(std::string_view passwordCopy);
// Whether `entered` (the password box, trimmed) opens the protected options:
// it equals the password (trimmed) or is the word of the master password's
// record, letter case included. An empty box opens nothing.
bool passwordOpens(std::string_view entered, std::string_view passwordCopy, std::string_view masterRecord);

}  // namespace vornel
