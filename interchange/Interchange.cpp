#include "Interchange.h"

#include <algorithm>
#include <charconv>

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

std::vector<SourceAnswer> trueFalseAnswers(bool trueIsRight) {
    std::vector<SourceAnswer> a(2);
    a[0].text = kTrueText;
    a[1].text = kFalseText;
    a[trueIsRight ? 0 : 1].right = true;
    a[trueIsRight ? 0 : 1].credit = 100;
    return a;
}

std::optional<bool> truthOf(std::string_view text) {
    const std::string t = toLowerText(trimBlank(text));
    if (t == "true" || t == "vrai") return true;
    if (t == "false" || t == "faux") return false;
    return std::nullopt;
}

bool isTrueFalse(const ExportQuestion& q) {
    return q.answerCount == 2 && q.answers[0] == kTrueText && q.answers[1] == kFalseText;
}

std::string exportLosses(FileFormat f, const std::vector<ExportQuestion>& questions) {
    std::int64_t comments = 0, media = 0, authors = 0;
    std::vector<std::string> themes;
    for (const auto& q : questions) {
        if (!q.comment.empty()) ++comments;
        if (!q.mediaName.empty() && (f != FileFormat::Moodle || !q.mediaData)) ++media;
        if (!q.author.empty()) ++authors;
        if (!q.category.empty() && std::find(themes.begin(), themes.end(), q.category) == themes.end())
            themes.push_back(q.category);
    }
    struct Part {
        std::int64_t count;
        const char *one, *many;
    };
    std::vector<Part> parts;
    if (f == FileFormat::Aiken) {
        parts.push_back({comments, "commentaire", "commentaires"});
        parts.push_back({static_cast<std::int64_t>(themes.size()), "nom de thème", "noms de thèmes"});
    }
    if (f != FileFormat::Csv) parts.push_back({media, "média", "médias"});
    if (f != FileFormat::Csv) parts.push_back({authors, "auteur", "auteurs"});
    parts.erase(std::remove_if(parts.begin(), parts.end(), [](const Part& p) { return p.count == 0; }),
                parts.end());
    if (parts.empty()) return {};
    std::string line;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) line += i + 1 == parts.size() ? " et " : ", ";
        line += std::to_string(parts[i].count) + " " + (parts[i].count > 1 ? parts[i].many : parts[i].one);
    }
    const bool one = parts.size() == 1 && parts[0].count == 1;
    return line + (one ? " ne passe pas en " : " ne passent pas en ") + formatName(f);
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

double decimalNumber(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    if (start < text.size() && text[start] == '+') ++start;
    double value = 0;
    const auto read = std::from_chars(text.data() + start, text.data() + text.size(), value);
    return read.ec == std::errc() ? value : 0;
}

}  // namespace vornel::interchange
