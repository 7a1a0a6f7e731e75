#include "TipsFile.h"

#include "BankFiles.h"
#include "Text.h"

namespace vornel {

namespace {
// A line of more than kMaxTipChars characters ends at its last word that
// fits in that length (or at that length when its first word does not fit),
// followed by "…". `line` holds at most one character past the limit.
std::string boundedTip(std::string line, std::size_t chars) {
    if (chars <= TipsFile::kMaxTipChars) return line;
    std::string cut = leftChars(line, TipsFile::kMaxTipChars);
    const bool atWordEnd = line.size() > cut.size() && line[cut.size()] == ' ';
    const auto space = cut.find_last_of(' ');
    if (!atWordEnd && space != std::string::npos && space > 0) cut.resize(space);
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return cut + "…";
}
}  // namespace

TipsFile TipsFile::read(const std::filesystem::path& file) {
    const FileRead r = readFileStart(file, kMaxBytes);
    if (!r.ok()) return {};
    return parse(r.bytes);
}

TipsFile TipsFile::parse(std::string_view bytes) {
    TipsFile tips;
    std::string line;
    std::size_t chars = 0;  // characters of the line, one more once past the limit
    bool pending = false;   // characters read since the last line end
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            tips.m_lines.push_back(boundedTip(std::move(line), chars));
            line.clear();
            chars = 0;
            pending = false;
            continue;
        }
        pending = true;
        if (c == '\0') continue;  // a text box cannot show it
        if (chars > kMaxTipChars) continue;
        line += cp1252ToUtf8(static_cast<std::uint8_t>(c));
        ++chars;
    }
    if (pending) tips.m_lines.push_back(boundedTip(std::move(line), chars));
    return tips;
}

}  // namespace vornel
