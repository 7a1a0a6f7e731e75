/*
 * Reads and writes the theme catalogue as record 1 of a RecordFile, and reads and sets its 27-byte
 * names through Text's decode and encode. Name i occupies bytes i*27 to i*27+26, so the eleven
 * slots end at byte 297 and setName never touches the bytes after that.
 */
#include "ThemeCatalogue.h"

#include "BankFiles.h"
#include "RecordFile.h"
#include "Text.h"

namespace vornel {

std::string ThemeCatalogue::name(int i) const {
    // Out-of-range indices give an empty name rather than reading outside the array.
    if (i < 0 || i > 10) return {};
    return decodeText(&bytes[static_cast<std::size_t>(i) * kNameWidth], kNameWidth);
}

void ThemeCatalogue::setName(int i, std::string_view text) {
    if (i < 0 || i > 10) return;
    encodeTextInto(text, &bytes[static_cast<std::size_t>(i) * kNameWidth], kNameWidth);
}

// Narrower than name(): only indices 0..8 can exist.
bool ThemeCatalogue::exists(int i) const { return i >= 0 && i < kThemes && !name(i).empty(); }

std::string catalogueName(std::string_view bankFileName) { return companionStem(bankFileName) + ".prm"; }

ThemeCatalogue readCatalogue(const std::filesystem::path& path) {
    ThemeCatalogue c;
    RecordFile f;
    // If opening fails, the catalogue stays all zero, so every name is empty.
    if (f.open(path, ThemeCatalogue::kSize)) f.read(1, c.bytes.data());
    return c;
}

bool writeCatalogue(const std::filesystem::path& path, const ThemeCatalogue& catalogue) {
    RecordFile f;
    if (!f.open(path, ThemeCatalogue::kSize)) return false;
    return f.write(1, catalogue.bytes.data());
}

}  // namespace vornel
