#pragma once
// Helpers of the interchange tests: fixture files and importing text
// without a bank on disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Interchange.h"
#include "QuestionImport.h"
#include "TempDir.h"

namespace vornel::interchange::test {

inline void writeText(const std::filesystem::path& p, const std::string& s) {
    vornel::test::writeAll(p, std::vector<std::uint8_t>(s.begin(), s.end()));
}

// The names of a folder's entries, sorted.
inline std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string readData(const std::string& name) {
    std::ifstream in(std::string(VORNEL_INTERCHANGE_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Imported {
    std::vector<QuestionRecord> records;
    ImportReport report;
    ThemeCatalogue catalogue;
};

inline Imported importText(FileFormat format, const std::string& bytes, ThemeCatalogue catalogue = {},
                           ImportOptions options = {}) {
    Imported out;
    out.catalogue = catalogue;
    out.records = takeQuestions(readQuestions(format, bytes), out.catalogue, options, 32767, out.report);
    return out;
}

// The report line that starts with `where` (e.g. "ligne 12 "), or "".
inline std::string lineAt(const ImportReport& report, const std::string& where) {
    for (const auto& l : report.lines)
        if (l.rfind(where, 0) == 0) return l;
    return {};
}

inline bool hasLine(const ImportReport& report, const std::string& fragment) {
    return std::any_of(report.lines.begin(), report.lines.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

}  // namespace vornel::interchange::test
