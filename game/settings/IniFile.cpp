#include "IniFile.h"

#include <fstream>
#include <optional>

#include "BankFiles.h"
#include "Text.h"

namespace vornel {
namespace {

// A value longer than this is no setting (a key label of a megabyte would
// freeze the windows that show it): its line is kept but not read.
constexpr std::size_t kMaxIniLine = 4096;
// A settings file is a few kilobytes. Every window that needs a setting
// reads the file again, so only its first megabyte is read for values (a
// file of 20 MB made the start take seconds). A rewrite reads the file whole,
// so that nothing of it is lost, up to a size no settings file reaches.
constexpr std::size_t kMaxIniRead = std::size_t{1} << 20;
constexpr std::size_t kMaxIniRewrite = std::size_t{16} << 20;

// The lines of the first `limit` bytes of the file, each with the carriage
// return it ended with, so that a rewrite keeps the file's line ends; a line
// cut by the limit is left out. Read without blocking and only from a
// regular file (a FIFO would wait for a writer). `whole` is false when the
// file is there but cannot be read, or holds more than `limit` bytes.
std::vector<std::string> readLines(const std::filesystem::path& file, std::size_t limit,
                                   bool* whole = nullptr) {
    const FileRead read = readFileStart(file, limit);
    if (whole) *whole = read.status == FileRead::Status::Missing || (read.ok() && !read.truncated);
    std::vector<std::string> lines;
    std::size_t start = 0;
    const std::string& text = read.bytes;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            if (read.truncated) break;
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string withoutCr(const std::string& line) {
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

// The name of a section header line, or nothing.
std::optional<std::string> sectionOf(const std::string& line) {
    const std::string t = trimSpaces(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return std::nullopt;
    return trimSpaces(t.substr(1, t.size() - 2));
}

bool isComment(const std::string& line) {
    const std::string t = trimSpaces(line);
    return !t.empty() && (t.front() == '#' || t.front() == ';');
}

// Key and value of a "key=value" line.
std::optional<std::pair<std::string, std::string>> entryOf(const std::string& line) {
    if (isComment(line)) return std::nullopt;
    const auto eq = line.find('=');
    if (eq == std::string::npos) return std::nullopt;
    return std::make_pair(trimSpaces(line.substr(0, eq)), trimSpaces(line.substr(eq + 1)));
}

}  // namespace

std::map<std::string, std::string> readIniSection(const std::filesystem::path& file,
                                                  std::string_view section) {
    std::map<std::string, std::string> values;
    std::string current;
    for (const std::string& raw : readLines(findFileNoCase(file), kMaxIniRead)) {
        if (raw.size() > kMaxIniLine) continue;
        const std::string line = withoutCr(raw);
        if (const auto s = sectionOf(line)) {
            current = *s;
        } else if (current == section) {
            if (const auto e = entryOf(line)) values.insert(*e);  // the first of a repeated key counts
        }
    }
    return values;
}

bool writeIniValues(const std::filesystem::path& file, std::string_view section,
                    const std::vector<std::pair<std::string, std::string>>& values) {
    const std::filesystem::path target = findFileNoCase(file);
    bool whole = false;
    std::vector<std::string> lines = readLines(target, kMaxIniRewrite, &whole);
    if (!whole) return false;
    // New lines end as the file's first line does.
    const std::string cr = !lines.empty() && !lines.front().empty() && lines.front().back() == '\r' ? "\r" : "";
    std::vector<bool> written(values.size(), false);

    // Where the section ends (after its last non-blank line), and whether it exists.
    std::string current;
    bool found = section.empty();
    std::size_t end = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = withoutCr(lines[i]);
        if (const auto s = sectionOf(line)) {
            current = *s;
            if (current == section) found = true, end = i + 1;
            continue;
        }
        if (current != section) continue;
        if (!trimSpaces(line).empty()) end = i + 1;
        const auto e = entryOf(line);
        if (!e) continue;
        for (std::size_t k = 0; k < values.size(); ++k)
            if (!written[k] && values[k].first == e->first) {
                lines[i] = values[k].first + "=" + values[k].second + (line != lines[i] ? "\r" : "");
                written[k] = true;
            }
    }
    std::vector<std::string> added;
    for (std::size_t k = 0; k < values.size(); ++k)
        if (!written[k]) added.push_back(values[k].first + "=" + values[k].second + cr);
    if (!added.empty()) {
        if (found) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(end), added.begin(), added.end());
        } else {
            if (!lines.empty() && !trimSpaces(withoutCr(lines.back())).empty()) lines.emplace_back(cr);
            lines.push_back("[" + std::string(section) + "]" + cr);
            lines.insert(lines.end(), added.begin(), added.end());
        }
    }
    return replaceFileSafely(target, [&](const std::filesystem::path& temp) {
        std::ofstream out(temp, std::ios::binary);
        for (const std::string& line : lines) out << line << '\n';
        return static_cast<bool>(out.flush());
    });
}

bool readFullScreen(const std::filesystem::path& file) {
    const auto values = readIniSection(file, kDisplaySection);
    const auto it = values.find("pleinEcran");
    return it != values.end() && it->second == "1";
}

bool writeFullScreen(bool fullScreen, const std::filesystem::path& file) {
    return writeIniValues(file, kDisplaySection, {{"pleinEcran", fullScreen ? "1" : "0"}});
}

}  // namespace vornel
