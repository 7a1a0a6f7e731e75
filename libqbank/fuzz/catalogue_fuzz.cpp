// A theme catalogue file of any content: record 1 as stored (missing bytes
// zero), names within their width, and write then read gives it back.
#include <algorithm>

#include "FuzzSupport.h"
#include "Text.h"
#include "ThemeCatalogue.h"

using namespace vornel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::scratchFile("BANK.prm", data, size);
    const ThemeCatalogue c = readCatalogue(file);
    const std::size_t stored = std::min(size, ThemeCatalogue::kSize);
    VORNEL_FUZZ_CHECK(std::equal(data, data + stored, c.bytes.begin()));
    VORNEL_FUZZ_CHECK(std::all_of(c.bytes.begin() + stored, c.bytes.end(), [](std::uint8_t b) { return b == 0; }));

    ThemeCatalogue renamed = c;
    for (int i = 0; i <= 10; ++i) {
        const std::string name = c.name(i);
        VORNEL_FUZZ_CHECK(charCount(name) <= ThemeCatalogue::kNameWidth);
        VORNEL_FUZZ_CHECK(c.exists(i) == (i < ThemeCatalogue::kThemes && !name.empty()));
        renamed.setName(i, name);
    }
    // Renaming every theme to its own name keeps the names and the reserved bytes.
    for (int i = 0; i <= 10; ++i) VORNEL_FUZZ_CHECK(renamed.name(i) == c.name(i));
    VORNEL_FUZZ_CHECK(std::equal(c.bytes.begin() + 297, c.bytes.end(), renamed.bytes.begin() + 297));

    const auto copy = fuzz::scratchFile("COPY.prm", nullptr, 0);
    VORNEL_FUZZ_CHECK(writeCatalogue(copy, c));
    VORNEL_FUZZ_CHECK(readCatalogue(copy) == c);
    return 0;
}
