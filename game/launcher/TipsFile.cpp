#include "TipsFile.h"

#include <fstream>
#include <iterator>

#include "Text.h"

namespace vornel {

TipsFile TipsFile::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parse(bytes);
}

TipsFile TipsFile::parse(std::string_view bytes) {
    TipsFile tips;
    std::string line;
    bool pending = false;  // characters read since the last line end
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            tips.m_lines.push_back(std::move(line));
            line.clear();
            pending = false;
            continue;
        }
        pending = true;
        if (c == '\0') continue;  // a text box cannot show it
        line += cp1252ToUtf8(static_cast<std::uint8_t>(c));
    }
    if (pending) tips.m_lines.push_back(std::move(line));
    return tips;
}

}  // namespace vornel
