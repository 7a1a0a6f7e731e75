#include "Interchange.h"

#include <algorithm>

#include "SourceText.h"
#include "Text.h"

namespace vornel::interchange {

std::optional<FileFormat> formatFromName(std::string_view name) {
    const std::string n = toLowerText(name);
    if (n == "gift") return FileFormat::Gift;
    if (n == "moodle" || n == "xml") return FileFormat::Moodle;
    if (n == "aiken") return FileFormat::Aiken;
    if (n == "csv") return FileFormat::Csv;
    return std::nullopt;
}

const char* formatName(FileFormat f) {
    switch (f) {
        case FileFormat::Gift:
            return "GIFT";
        case FileFormat::Moodle:
            return "Moodle XML";
        case FileFormat::Aiken:
            return "Aiken";
        case FileFormat::Csv:
            return "CSV";
    }
    return "";
}

const char* formatExtension(FileFormat f) {
    switch (f) {
        case FileFormat::Gift:
            return ".gift";
        case FileFormat::Moodle:
            return ".xml";
        case FileFormat::Aiken:
            return ".txt";
        case FileFormat::Csv:
            return ".csv";
    }
    return "";
}

std::string themeLabel(const ExportQuestion& q) {
    return q.category.empty() ? "Thème " + std::to_string(q.theme) : q.category;
}

std::vector<SourceQuestion> readQuestions(FileFormat f, std::string_view bytes) {
    switch (f) {
        case FileFormat::Gift:
            return readGift(bytes);
        case FileFormat::Moodle:
            return readMoodleXml(bytes);
        case FileFormat::Aiken:
            return readAiken(bytes);
        case FileFormat::Csv:
            return readCsv(bytes);
    }
    return {};
}

std::string writeQuestions(FileFormat f, const std::vector<ExportQuestion>& questions) {
    switch (f) {
        case FileFormat::Gift:
            return writeGift(questions);
        case FileFormat::Moodle:
            return writeMoodleXml(questions);
        case FileFormat::Aiken:
            return writeAiken(questions);
        case FileFormat::Csv:
            return writeCsv(questions);
    }
    return {};
}

namespace {

bool hasLineStarting(std::string_view text, std::string_view prefix) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string line = toUpperText(trimBlank(text.substr(start, end - start)));
        if (line.rfind(prefix, 0) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

std::optional<FileFormat> guessFormat(std::string_view fileName, std::string_view bytes) {
    const auto dot = fileName.rfind('.');
    const std::string ext = dot == std::string_view::npos ? "" : toLowerText(fileName.substr(dot + 1));
    if (ext == "gift") return FileFormat::Gift;
    if (ext == "xml") return FileFormat::Moodle;
    if (ext == "csv") return FileFormat::Csv;
    if (ext == "aiken") return FileFormat::Aiken;
    // By content: a sample of the start is enough.
    std::string_view head = bytes.substr(0, 64 * 1024);
    if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
    const std::string start = trimBlank(head.substr(0, 256));
    if (!start.empty() && start[0] == '<') return FileFormat::Moodle;
    if (hasLineStarting(head, "ANSWER:")) return FileFormat::Aiken;
    if (head.find('{') != std::string_view::npos || hasLineStarting(head, "$CATEGORY:")) return FileFormat::Gift;
    const std::string firstLine = toLowerText(head.substr(0, head.find('\n')));
    if (firstLine.find("question") != std::string::npos &&
        (firstLine.find(';') != std::string::npos || firstLine.find(',') != std::string::npos))
        return FileFormat::Csv;
    return std::nullopt;
}

}  // namespace vornel::interchange
