#pragma once
// The tips file "conseils.txt" of the program folder: Windows-1252, one tip
// per line. A line ends at CR LF or at a CR alone (and, for files edited on
// this platform, at a LF alone); a last line without line end counts; an
// empty line is an empty tip. The file is only read.
//
// What is read is bounded, so that a huge or damaged file cannot hold up the
// start: the first kMaxBytes bytes, and tips of at most kMaxTipChars
// characters, a longer line cut at the last space before that length.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vornel {

inline constexpr const char* kTipsFileName = "conseils.txt";

class TipsFile {
public:
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr std::size_t kMaxTipChars = 400;

    TipsFile() = default;
    // The tips of a file; a missing or unreadable file, or one that is not a
    // regular file (a folder, a FIFO), has none.
    static TipsFile read(const std::filesystem::path& file);
    // The tips of the bytes of a file.
    static TipsFile parse(std::string_view bytes);

    std::size_t count() const { return m_lines.size(); }
    bool empty() const { return m_lines.empty(); }
    // Tip `number`, from 1 (UTF-8).
    const std::string& tip(std::size_t number) const { return m_lines.at(number - 1); }
    const std::vector<std::string>& tips() const { return m_lines; }
    // `tips` before the file's own.
    void prepend(const std::vector<std::string>& tips) {
        m_lines.insert(m_lines.begin(), tips.begin(), tips.end());
    }

private:
    std::vector<std::string> m_lines;
};

}  // namespace vornel
