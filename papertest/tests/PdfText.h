#pragma once
// The text of a PDF file as poppler's pdftotext reads it, for checking the
// documents themselves.

#include <cstdio>
#include <filesystem>
#include <string>

namespace vornel::test {

inline std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// The text of page `page` (from 1), or of the whole file when 0, in the
// order it was drawn (question after question, whatever the columns).
// pdftotext gives a non-breaking space as a plain one.
inline std::string pdfText(const std::filesystem::path& file, int page = 0) {
    std::string pages;
    if (page > 0) pages = " -f " + std::to_string(page) + " -l " + std::to_string(page);
    return commandOutput("pdftotext -raw -enc UTF-8" + pages + " '" + file.string() + "' - 2>/dev/null");
}

// "Pages:" and "Page size:" of pdfinfo.
inline std::string pdfInfo(const std::filesystem::path& file, const std::string& field) {
    const std::string info = commandOutput("pdfinfo '" + file.string() + "' 2>/dev/null");
    const auto at = info.find(field + ":");
    if (at == std::string::npos) return {};
    auto start = info.find_first_not_of(' ', at + field.size() + 1);
    return info.substr(start, info.find('\n', start) - start);
}

inline std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
    return count;
}

}  // namespace vornel::test
