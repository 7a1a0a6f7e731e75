#pragma once
// The game's settings file (vornelgame.ini, INI format): values read by
// section and key, and values written into one section while every other
// line (comments, other sections, the delivered master password) stays as
// it is.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "OptionsLock.h"

namespace vornel {

// The values of one section ("" for the lines before the first section
// header), keys and values with spaces around them removed. A missing file
// or section gives no values. Only the first megabyte of the file is read.
std::map<std::string, std::string> readIniSection(const std::filesystem::path& file,
                                                  std::string_view section);

// Sets `values` in `section`: a key already there gets its new value in its
// own line, a new key is added at the end of the section, a new section at
// the end of the file. The file is replaced safely; false (file untouched)
// when it cannot be written, or is far larger than any settings file.
bool writeIniValues(const std::filesystem::path& file, std::string_view section,
                    const std::vector<std::pair<std::string, std::string>>& values);

// Whether the main menu and the play window are shown full screen
// ("pleinEcran=1" in [affichage]); a normal window when unset.
inline constexpr const char* kDisplaySection = "affichage";
bool readFullScreen(const std::filesystem::path& file = kGameSettingsFile);
bool writeFullScreen(bool fullScreen, const std::filesystem::path& file = kGameSettingsFile);

}  // namespace vornel
