#pragma once
// The game's persistent options and best-score table: record 1 (180 bytes)
// of "options.prm" in the program folder.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace vornel {

inline constexpr const char* kOptionsFile = "options.prm";

struct GameOptions {
    static constexpr std::size_t kSize = 180;

    std::array<bool, 9> themeChosen{};  // personal theme selection
    bool noSound = false;
    bool noMusic = false;
    std::uint8_t timeMode = 0;  // 0 no time limit, 1 custom delay
    // Texts hold the characters as stored (up to a zero byte), padding
    // included; readers trim where they need to.
    std::array<std::string, 6> bestName;
    std::array<std::uint8_t, 6> bestScore{};
    std::string password;
    bool noBonus = false;
    std::string welcomeText;
    std::int16_t answerDelay = 0;
    std::string defaultBank;
    std::uint8_t noTips = 0;  // 1: tips window not shown at start

    // The 180 bytes of the record, and back. A short buffer reads its
    // missing bytes as zero.
    std::array<std::uint8_t, kSize> toBytes() const;
    static GameOptions fromBytes(const std::uint8_t* data, std::size_t size);

    bool operator==(const GameOptions&) const = default;
};

// Reads record 1, creating an empty file when none exists; a missing or
// empty file gives the zero record.
GameOptions readOptions(const std::filesystem::path& file = kOptionsFile);
// Writes the whole value as record 1; false when the file cannot be written.
bool writeOptions(const GameOptions& options, const std::filesystem::path& file = kOptionsFile);
// Deletes the file; true when it no longer exists afterwards.
bool resetOptions(const std::filesystem::path& file = kOptionsFile);

// The reset word typed as the first player's name.
inline constexpr const char* kResetWord = "VIDERTOUTS";
inline constexpr const char* kResetMessage =
    "Les options et les scores sont remis à zéro. Veuillez relancer le programme pour prendre en compte les changements.";

}  // namespace vornel
