// A tips file of any content: one tip per line end (a last line without one
// included), each tip bounded, and the file read from disk the same way.
#include <algorithm>

#include "FuzzSupport.h"
#include "Text.h"
#include "TipsFile.h"

using namespace vornel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TipsFile tips = TipsFile::parse(bytes);

    std::size_t lineEnds = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n') ++i;
        if (bytes[i] == '\r' || bytes[i] == '\n') ++lineEnds;
    }
    const bool lastLineOpen = size > 0 && bytes.back() != '\r' && bytes.back() != '\n';
    VORNEL_FUZZ_CHECK(tips.count() == lineEnds + (lastLineOpen ? 1 : 0));
    for (const auto& tip : tips.tips()) {
        VORNEL_FUZZ_CHECK(charCount(tip) <= TipsFile::kMaxTipChars + 1);  // "…" after a cut
        VORNEL_FUZZ_CHECK(tip.find('\0') == std::string::npos);
        VORNEL_FUZZ_CHECK(tip.find('\r') == std::string::npos && tip.find('\n') == std::string::npos);
        VORNEL_FUZZ_CHECK(codePointsToUtf8(utf8ToCodePoints(tip)) == tip);  // valid UTF-8
    }

    const auto file = fuzz::scratchFile("conseils.txt", data, size);
    const TipsFile read = TipsFile::read(file);
    if (size <= TipsFile::kMaxBytes) VORNEL_FUZZ_CHECK(read.tips() == tips.tips());
    return 0;
}
