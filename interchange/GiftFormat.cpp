// GIFT: one question per block of lines, blocks separated by blank lines.
//
//   // a comment line
//   $CATEGORY: $course$/top/Histoire
//   ::Title:: Question text {=right#its feedback ~wrong ~wrong ####general feedback}
//
// "\~ \= \# \{ \} \: \\" are the characters themselves, "\n" a line break.
#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "HtmlText.h"
#include "Interchange.h"
#include "SourceText.h"

namespace vornel::interchange {

namespace {

constexpr std::string_view kSpecials = "~=#{}:";

struct Line {
    std::string text;
    int number;
};

// A block of lines joined by "\n", with where each line starts.
struct Block {
    std::string raw;
    std::vector<std::size_t> starts;
    std::vector<int> numbers;

    void add(const Line& line) {
        if (!raw.empty()) raw += '\n';
        starts.push_back(raw.size());
        numbers.push_back(line.number);
        raw += line.text;
    }
    void where(std::size_t offset, int& line, int& column) const {
        std::size_t k = 0;
        while (k + 1 < starts.size() && starts[k + 1] <= offset) ++k;
        line = numbers[k];
        column = 1;
        for (std::size_t i = starts[k]; i < offset; ++i)
            if ((static_cast<unsigned char>(raw[i]) & 0xC0) != 0x80) ++column;
    }
    [[noreturn]] void fail(std::size_t offset, const std::string& what) const {
        int line = 0, column = 0;
        where(offset, line, column);
        throw FormatError(line, column, what);
    }
};

// The offset of the first `c` at or after `from` that is not escaped.
std::size_t findUnescaped(std::string_view s, std::string_view what, std::size_t from) {
    for (std::size_t i = from; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
            continue;
        }
        if (s[i] == what[0] && s.compare(i, what.size(), what) == 0) return i;
    }
    return std::string_view::npos;
}

std::string unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char c = s[i + 1];
            if (kSpecials.find(c) != std::string_view::npos || c == '\\') {
                out += c;
                ++i;
                continue;
            }
            if (c == 'n') {
                out += '\n';
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// A text field of the block: spaces and line breaks of the source folded,
// escapes resolved, HTML turned into text for a question in [html].
std::string field(std::string_view raw, bool html, std::vector<std::string>* files = nullptr) {
    std::string t = unescape(collapseSpaces(raw));
    if (!html) return t;
    HtmlText h = htmlToText(t);
    if (files) files->insert(files->end(), h.files.begin(), h.files.end());
    return h.text;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// The type of an answer block other than multiple choice, or "".
std::string otherKind(const std::string& inside) {
    const std::string t = trimBlank(inside);
    if (t.empty()) return "composition";
    if (t[0] == '#') return "numérique";
    std::string head = trimBlank(t.substr(0, findUnescaped(t, "#", 0)));
    for (auto& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (head == "T" || head == "F" || head == "TRUE" || head == "FALSE" || head == "VRAI" || head == "FAUX")
        return "vrai ou faux";
    if (findUnescaped(t, "~", 0) != std::string::npos) return {};
    if (findUnescaped(t, "->", 0) != std::string::npos) return "appariement";
    return "réponse courte";
}

void readAnswers(const std::string& inside, bool html, SourceQuestion& q, std::vector<std::string>& files) {
    std::string body = inside;
    const std::size_t general = findUnescaped(body, "####", 0);
    if (general != std::string::npos) {
        q.comment = field(std::string_view(body).substr(general + 4), html, &files);
        body.resize(general);
    }
    // The next "=" and the next "~", each looked for again only once passed:
    // one pass over the list however many answers it has.
    std::size_t nextRight = findUnescaped(body, "=", 0), nextWrong = findUnescaped(body, "~", 0);
    std::size_t i = std::min(nextRight, nextWrong);
    while (i != std::string::npos && i < body.size()) {
        const char marker = body[i];
        if (nextRight <= i) nextRight = findUnescaped(body, "=", i + 1);
        if (nextWrong <= i) nextWrong = findUnescaped(body, "~", i + 1);
        std::size_t next = std::min(nextRight, nextWrong);
        std::string item = body.substr(i + 1, next == std::string::npos ? std::string::npos : next - i - 1);
        SourceAnswer a;
        a.right = marker == '=';
        // A weight "%50%" after the marker: a positive one is a right answer.
        const std::string lead = trimBlank(item);
        if (!lead.empty() && lead[0] == '%') {
            const auto close = lead.find('%', 1);
            if (close != std::string::npos) {
                a.right = std::atof(lead.substr(1, close - 1).c_str()) > 0;
                item = lead.substr(close + 1);
            }
        }
        const std::size_t hash = findUnescaped(item, "#", 0);
        a.text = field(std::string_view(item).substr(0, hash), html, &files);
        if (hash != std::string::npos)
            a.feedback = field(std::string_view(item).substr(hash + 1), html, &files);
        q.answers.push_back(std::move(a));
        i = next;
    }
}

SourceQuestion readBlock(const Block& b, const std::optional<std::string>& category) {
    SourceQuestion q;
    q.where = "ligne " + std::to_string(b.numbers.front());
    q.category = category;
    std::string_view s = b.raw;
    std::size_t pos = 0;
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t' || s[pos] == '\n')) ++pos;
    if (s.compare(pos, 2, "::") == 0) {
        const std::size_t end = findUnescaped(s, "::", pos + 2);
        if (end == std::string_view::npos) b.fail(pos, "titre « :: » jamais fermé");
        pos = end + 2;
    }
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t' || s[pos] == '\n')) ++pos;
    bool html = false;
    for (std::string_view marker : {"[html]", "[moodle]", "[plain]", "[markdown]"}) {
        if (startsWithNoCase(s.substr(pos), marker)) {
            html = marker == "[html]";
            pos += marker.size();
            break;
        }
    }
    const std::size_t open = findUnescaped(s, "{", pos);
    std::vector<std::string> files;
    if (open == std::string_view::npos) {
        q.kind = "description";
        q.text = field(s.substr(pos), html);
        return q;
    }
    const std::size_t close = findUnescaped(s, "}", open + 1);
    if (close == std::string_view::npos) b.fail(open, "accolade « { » jamais fermée");
    const std::size_t reopen = findUnescaped(s, "{", open + 1);
    if (reopen < close) b.fail(reopen, "accolade « { » ouverte dans une liste de réponses");
    q.text = field(s.substr(pos, open - pos), html, &files);
    const std::string after = field(s.substr(close + 1), html, &files);
    if (!after.empty()) q.text += " _____ " + after;  // a missing-word question
    const std::string inside(s.substr(open + 1, close - open - 1));
    q.kind = otherKind(inside);
    if (q.kind.empty()) readAnswers(inside, html, q, files);
    if (!files.empty()) q.mediaName = files.front();
    if (q.comment.empty()) {
        const auto right = std::count_if(q.answers.begin(), q.answers.end(), [](auto& a) { return a.right; });
        if (right == 1)
            q.comment =
                std::find_if(q.answers.begin(), q.answers.end(), [](auto& a) { return a.right; })->feedback;
    }
    return q;
}

bool isBlankLine(std::string_view line) { return trimBlank(line).empty(); }

}  // namespace

std::vector<SourceQuestion> readGift(std::string_view bytes) {
    const std::string text = decodeInput(bytes);
    std::vector<SourceQuestion> out;
    std::optional<std::string> category;
    Block block;
    auto flush = [&] {
        if (!block.raw.empty() || !block.starts.empty())
            if (!isBlankLine(block.raw)) out.push_back(readBlock(block, category));
        block = Block{};
    };
    std::size_t start = 0;
    int number = 0;
    while (start <= text.size()) {
        // Line ends of every system: LF, CR LF, and a lone CR.
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        ++number;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        const std::string t = trimBlank(line);
        if (t.rfind("//", 0) == 0) continue;
        if (t.empty()) {
            flush();
            continue;
        }
        if (startsWithNoCase(t, "$CATEGORY:")) {
            flush();
            category = categoryLeaf(trimBlank(std::string_view(t).substr(10)));
            continue;
        }
        block.add({line, number});
        if (end == text.size()) break;
    }
    flush();
    return out;
}

namespace {

std::string escapeGift(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\r') continue;
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '\\' || kSpecials.find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

std::string writeGift(const std::vector<ExportQuestion>& questions) {
    std::ostringstream o;
    o << "// Questions exportées par Vornel au format GIFT\n";
    std::optional<std::string> category;
    for (const auto& q : questions) {
        if (!category || *category != themeLabel(q)) {
            category = themeLabel(q);
            o << "\n$CATEGORY: " << categoryPath(*category) << "\n";
        }
        // A text that would read as a comment or a format marker is marked plain.
        const std::string text = escapeGift(q.text);
        o << "\n" << (text.rfind("//", 0) == 0 || text.rfind("[", 0) == 0 ? "[plain]" : "") << text << " {\n";
        for (int i = 0; i < 3; ++i)
            o << "\t" << (i == q.right ? '=' : '~') << escapeGift(q.answers[i]) << "\n";
        if (!q.comment.empty()) o << "\t####" << escapeGift(q.comment) << "\n";
        o << "}\n";
    }
    return o.str();
}

}  // namespace vornel::interchange
