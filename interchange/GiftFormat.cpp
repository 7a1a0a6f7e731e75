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

// The length of the weight an answer starts with ("%50%", "%-33.3%"), 0
// when it starts with none: only a number between the two signs is a
// weight, so "%%" or "%d%" stay text.
std::size_t weightLength(std::string_view s) {
    if (s.size() < 3 || s[0] != '%') return 0;
    std::size_t i = s[1] == '-' ? 2 : 1;
    bool digit = false;
    for (; i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.'); ++i) digit |= s[i] != '.';
    return digit && i < s.size() && s[i] == '%' ? i + 1 : 0;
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

// How a text of the block is written: unmarked text is HTML, as Moodle
// reads it ("[moodle]" too); "[plain]" is taken as it is; "[markdown]"
// loses its marks.
enum class TextFormat { Html, Plain, Markdown };

bool startsWithNoCase(std::string_view s, std::string_view prefix);

// The format marker at the start of `s` (after blanks), removed; `inherited`
// when there is none.
TextFormat takeMarker(std::string_view& s, TextFormat inherited) {
    std::size_t pos = 0;
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t' || s[pos] == '\n')) ++pos;
    const std::pair<std::string_view, TextFormat> markers[] = {{"[html]", TextFormat::Html},
                                                               {"[moodle]", TextFormat::Html},
                                                               {"[plain]", TextFormat::Plain},
                                                               {"[markdown]", TextFormat::Markdown}};
    for (const auto& [marker, format] : markers) {
        if (startsWithNoCase(s.substr(pos), marker)) {
            s.remove_prefix(pos + marker.size());
            return format;
        }
    }
    return inherited;
}

// What a text field holds besides its text: the files it shows.
struct Shown {
    std::vector<std::string> files;
    std::vector<HtmlText::InlinePicture> pictures;
    std::vector<std::string> elsewhere;
    std::size_t count() const { return files.size() + pictures.size() + elsewhere.size(); }
};

// A text field of the block: spaces and line breaks of the source folded,
// escapes resolved, its own marker (or the question's) applied. The
// question's text has had its marker taken already.
std::string field(std::string_view raw, TextFormat inherited, Shown* shown = nullptr, bool ownMarker = true) {
    const TextFormat format = ownMarker ? takeMarker(raw, inherited) : inherited;
    std::string t = unescape(collapseSpaces(raw));
    if (format == TextFormat::Markdown) return markdownToText(t);
    // Without a tag or an entity, HTML is the text itself.
    if (format == TextFormat::Plain || t.find_first_of("<&") == std::string::npos) return trimBlank(t);
    HtmlText h = htmlToText(t);
    if (shown) {
        shown->files.insert(shown->files.end(), h.files.begin(), h.files.end());
        for (auto& p : h.pictures) shown->pictures.push_back(std::move(p));
        shown->elsewhere.insert(shown->elsewhere.end(), h.elsewhere.begin(), h.elsewhere.end());
    }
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

// For a true/false block ("{T}", "{FALSE#its feedback}"): whether true is
// the right answer.
std::optional<bool> trueFalseValue(const std::string& inside) {
    const std::string t = trimBlank(inside);
    std::string head = trimBlank(t.substr(0, findUnescaped(t, "#", 0)));
    for (auto& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (head == "T" || head == "TRUE" || head == "VRAI") return true;
    if (head == "F" || head == "FALSE" || head == "FAUX") return false;
    return std::nullopt;
}

// "{1:MC:=a~b}": the embedded answers of a cloze question, which GIFT
// does not have.
bool isCloze(const std::string& inside) {
    const std::string t = trimBlank(inside);
    std::size_t i = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
    if (i >= t.size() || t[i] != ':') return false;
    std::size_t j = i + 1;
    while (j < t.size() && (std::isupper(static_cast<unsigned char>(t[j])) || t[j] == '_')) ++j;
    return j > i + 1 && j < t.size() && t[j] == ':';
}

// The type of an answer block other than multiple choice, or "".
std::string otherKind(const std::string& inside) {
    const std::string t = trimBlank(inside);
    if (t.empty()) return "composition";
    if (t[0] == '#') return "numérique";
    if (isCloze(t)) return "réponses intégrées (cloze)";
    if (findUnescaped(t, "~", 0) != std::string::npos) return {};
    if (findUnescaped(t, "->", 0) != std::string::npos) return "appariement";
    return "réponse courte";
}

void readAnswers(const std::string& inside, TextFormat format, SourceQuestion& q, Shown& shown) {
    std::string body = inside;
    const std::size_t general = findUnescaped(body, "####", 0);
    if (general != std::string::npos) {
        q.comment = field(std::string_view(body).substr(general + 4), format, &shown);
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
        a.credit = a.right ? 100 : 0;
        // A weight "%50%" after the marker: 100 is a right answer, less a
        // partly right one.
        const std::string lead = trimBlank(item);
        if (const std::size_t weight = weightLength(lead)) {
            a.credit = decimalNumber(std::string_view(lead).substr(1, weight - 2));
            a.right = a.credit >= 100;
            item = lead.substr(weight);
        }
        const std::size_t hash = findUnescaped(item, "#", 0);
        Shown own;
        a.text = field(std::string_view(item).substr(0, hash), format, &own);
        a.pictureOnly = a.text.empty() && own.count() > 0;
        if (!a.pictureOnly && own.count() > 0)
            q.losses.push_back("image de la réponse " + guillemets(firstWords(a.text)) + " non prise");
        if (hash != std::string::npos)
            a.feedback = field(std::string_view(item).substr(hash + 1), format, &shown);
        q.answers.push_back(std::move(a));
        i = next;
    }
}

// The picture of the question: the only one its texts show.
void takePicture(const Shown& shown, SourceQuestion& q) {
    if (shown.count() == 0) return;
    if (shown.count() > 1) {
        q.losses.push_back(std::to_string(shown.count()) + " images ou médias\u00A0: aucun n'est pris");
        return;
    }
    if (!shown.files.empty()) {
        q.mediaName = shown.files.front();
    } else if (!shown.pictures.empty()) {
        q.mediaName = "image" + shown.pictures.front().extension;
        q.mediaData = shown.pictures.front().data;
    } else {
        q.losses.push_back("image " + guillemets(firstWords(shown.elsewhere.front())) +
                           " hors du fichier\u00A0: question prise sans image");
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
        if (end == std::string_view::npos) b.fail(pos, "titre «\u00A0::\u00A0» jamais fermé");
        pos = end + 2;
    }
    std::string_view rest = s.substr(pos);
    const TextFormat format = takeMarker(rest, TextFormat::Html);
    pos = s.size() - rest.size();
    const std::size_t open = findUnescaped(s, "{", pos);
    Shown shown;
    if (open == std::string_view::npos) {
        q.kind = "description";
        q.text = field(s.substr(pos), format, nullptr, false);
        return q;
    }
    const std::size_t close = findUnescaped(s, "}", open + 1);
    if (close == std::string_view::npos) b.fail(open, "accolade «\u00A0{\u00A0» jamais fermée");
    const std::size_t reopen = findUnescaped(s, "{", open + 1);
    if (reopen < close) b.fail(reopen, "accolade «\u00A0{\u00A0» ouverte dans une liste de réponses");
    q.text = field(s.substr(pos, open - pos), format, &shown, false);
    const std::string after = field(s.substr(close + 1), format, &shown, false);
    if (!after.empty()) q.text += " _____ " + after;  // a missing-word question
    const std::string inside(s.substr(open + 1, close - open - 1));
    if (const auto value = trueFalseValue(inside)) {
        q.answers = trueFalseAnswers(*value);
        // "{T#shown when wrong#shown when right}": the second is the comment.
        const std::size_t general = findUnescaped(inside, "####", 0);
        const std::string body = inside.substr(0, general);
        const std::size_t first = findUnescaped(body, "#", 0);
        const std::size_t second = first == std::string::npos ? first : findUnescaped(body, "#", first + 1);
        if (general != std::string::npos)
            q.comment = field(std::string_view(inside).substr(general + 4), format, &shown);
        if (q.comment.empty() && second != std::string::npos)
            q.comment = field(body.substr(second + 1), format, &shown);
        if (q.comment.empty() && first != std::string::npos)
            q.comment = field(
                body.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1),
                format, &shown);
        takePicture(shown, q);
        return q;
    }
    q.kind = otherKind(inside);
    if (q.kind.empty()) readAnswers(inside, format, q, shown);
    takePicture(shown, q);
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
    const std::string head = trimBlank(std::string_view(text).substr(0, 64));
    if (startsWithNoCase(head, "<?xml") || startsWithNoCase(head, "<quiz"))
        throw FormatError(1, 1, "fichier XML, pas un fichier GIFT\u00A0: essayez le format Moodle XML");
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
    // A text that would read as a format marker is marked plain.
    auto own = [](const std::string& escaped) {
        return escaped.rfind("[", 0) == 0 ? "[plain]" + escaped : escaped;
    };
    for (const auto& q : questions) {
        if (!category || *category != themeLabel(q)) {
            category = themeLabel(q);
            o << "\n$CATEGORY: " << categoryPath(*category) << "\n";
        }
        // Unmarked text reads as HTML: a text with a tag or an entity in it,
        // or one that would read as a comment or a marker, is marked plain
        // (its answers and comment follow the question's marker).
        const std::string text = escapeGift(q.text);
        bool plain = text.rfind("//", 0) == 0 || text.rfind("[", 0) == 0;
        for (const std::string* t : {&q.text, &q.answers[0], &q.answers[1], &q.answers[2], &q.comment})
            if (t->find_first_of("<&") != std::string::npos) plain = true;
        o << "\n" << (plain ? "[plain]" : "") << text << " {";
        if (isTrueFalse(q) && q.right >= 0) {
            o << (q.right == 0 ? "TRUE" : "FALSE");
            if (!q.comment.empty()) o << "####" << own(escapeGift(q.comment));
            o << "}\n";
            continue;
        }
        o << "\n";
        for (int i = 0; i < q.answerCount && i < 3; ++i) {
            // An answer that starts as a weight does gets its own weight
            // first, so that its text is read back whole.
            const std::string answer = own(escapeGift(q.answers[i]));
            const char* weight = weightLength(trimBlank(answer)) == 0 ? "" : i == q.right ? "%100%" : "%0%";
            o << "\t" << (i == q.right ? '=' : '~') << weight << answer << "\n";
        }
        if (!q.comment.empty()) o << "\t####" << own(escapeGift(q.comment)) << "\n";
        o << "}\n";
    }
    return o.str();
}

}  // namespace vornel::interchange
