#pragma once
// The nine theme names of a bank: one 339-byte record in "<bank>.prm".

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vornel {

struct ThemeCatalogue {
    static constexpr std::size_t kSize = 339;
    static constexpr std::size_t kNameWidth = 27;
    static constexpr int kThemes = 9;

    // The whole record as read; reserved bytes are written back unchanged.
    std::array<std::uint8_t, kSize> bytes{};

    // Theme i (0..10; 9 and 10 are reserved names), trimmed.
    std::string name(int i) const;
    void setName(int i, std::string_view text);
    // Theme i (0..8) exists when its trimmed name is not empty.
    bool exists(int i) const;

    bool operator==(const ThemeCatalogue&) const = default;
};

// "BASE.QZB" -> "BASE.prm": the bank name without its last four characters
// (the dot and extension) followed by ".prm". Spaces around the name are
// trimmed; a name of four characters or fewer keeps all of them.
std::string catalogueName(std::string_view bankFileName);

// Reads record 1 of the catalogue, creating an empty file when it is
// missing. An empty file gives the all-zero record; a short file reads its
// missing bytes as zero.
ThemeCatalogue readCatalogue(const std::filesystem::path& path);
// Writes record 1 (creating the file when missing); false on failure.
bool writeCatalogue(const std::filesystem::path& path, const ThemeCatalogue& catalogue);

}  // namespace vornel
