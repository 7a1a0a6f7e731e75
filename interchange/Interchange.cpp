#include "Interchange.h"

#include <algorithm>

#include "SourceText.h"
#include "Text.h"

namespace vornel::interchange {

std::optional<Format> formatFromName(std::string_view name) {
    const std::string n = toLowerText(name);
    if (n == "gift") return Format::Gift;
    if (n == "moodle" || n == "xml") return Format::Moodle;
    if (n == "aiken") return Format::Aiken;
    if (n == "csv") return Format::Csv;
    return std::nullopt;
}

const char* formatName(Format f) {
    switch (f) {
        case Format::Gift:
            return "GIFT";
        case Format::Moodle:
            return "Moodle XML";
        case Format::Aiken:
            return "Aiken";
        case Format::Csv:
            return "CSV";
    }
    return "";
}

const char* formatExtension(Format f) {
    switch (f) {
        case Format::Gift:
            return ".gift";
        case Format::Moodle:
            return ".xml";
        case Format::Aiken:
            return ".txt";
        case Format::Csv:
            return ".csv";
    }
    return "";
}

std::string themeLabel(const ExportQuestion& q) {
    return q.category.empty() ? "Thème " + std::to_string(q.theme) : q.category;
}

std::vector<SourceQuestion> readQuestions(Format f, std::string_view bytes) {
    switch (f) {
        case Format::Gift:
            return readGift(bytes);
        case Format::Moodle:
            return readMoodleXml(bytes);
        case Format::Aiken:
            return readAiken(bytes);
        case Format::Csv:
            return readCsv(bytes);
    }
    return {};
}

std::string writeQuestions(Format f, const std::vector<ExportQuestion>& questions) {
    switch (f) {
        case Format::Gift:
            return writeGift(questions);
        case Format::Moodle:
            return writeMoodleXml(questions);
        case Format::Aiken:
            return writeAiken(questions);
        case Format::Csv:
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

std::optional<Format> guessFormat(std::string_view fileName, std::string_view bytes) {
    const auto dot = fileName.rfind('.');
    const std::string ext = dot == std::string_view::npos ? "" : toLowerText(fileName.substr(dot + 1));
    if (ext == "gift") return Format::Gift;
    if (ext == "xml") return Format::Moodle;
    if (ext == "csv") return Format::Csv;
    if (ext == "aiken") return Format::Aiken;
    // By content: a sample of the start is enough.
    std::string_view head = bytes.substr(0, 64 * 1024);
    if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
    const std::string start = trimBlank(head.substr(0, 256));
    if (!start.empty() && start[0] == '<') return Format::Moodle;
    if (hasLineStarting(head, "ANSWER:")) return Format::Aiken;
    if (head.find('{') != std::string_view::npos || hasLineStarting(head, "$CATEGORY:")) return Format::Gift;
    const std::string firstLine = toLowerText(head.substr(0, head.find('\n')));
    if (firstLine.find("question") != std::string::npos &&
        (firstLine.find(';') != std::string::npos || firstLine.find(',') != std::string::npos))
        return Format::Csv;
    return std::nullopt;
}

}  // namespace vornel::interchange
