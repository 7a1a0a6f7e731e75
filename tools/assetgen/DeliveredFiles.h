#pragma once
// The text files of the program folder: the tips and the game's options.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "GameOptions.h"

namespace vornel::assetgen {

// The tips of a UTF-8 source: one tip a line; empty lines and lines
// starting with "#" are left out.
std::vector<std::string> readTipSource(const std::filesystem::path& source);

// "conseils.txt" as the tips window reads it: Windows-1252, every line
// ended by CR LF. Throws when a tip holds a character Windows-1252 lacks.
std::vector<std::uint8_t> encodeTips(const std::vector<std::string>& tips);

// The options delivered with the game: default bank, welcome message,
// answer delay 60, tips on, and a first table of best scores.
GameOptions deliveredOptions();

}  // namespace vornel::assetgen
