// Aiken: a question line, answer lines "A. text" or "A) text", then
// "ANSWER: A". Blank lines are free.
#include <sstream>

#include "Interchange.h"
#include "SourceText.h"

namespace vornel::interchange {

namespace {

// How the reports name the answer line (the format's keyword as written).
constexpr const char* kAnswerLine = "«\u00A0ANSWER:\u00A0»";  // lint-texte: non

bool isOption(const std::string& t) {
    return t.size() >= 3 && t[0] >= 'A' && t[0] <= 'Z' && (t[1] == '.' || t[1] == ')') &&
           (t[2] == ' ' || t[2] == '\t');
}

// "ANSWER: B" -> "B"; false when the line is not an answer line. The colon
// follows the word directly, so that no question text joined from several
// lines can read as one.
bool answerLine(const std::string& t, std::string& letter) {
    if (t.size() < 7 || t[6] != ':') return false;
    std::string head = t.substr(0, 6);
    for (auto& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (head != "ANSWER") return false;
    letter = trimBlank(t.substr(7));
    return true;
}

// `t` without the invisible characters and wide spaces at its start that a
// question loses once taken (a byte-order mark left in the middle of joined
// files, a zero-width space, an em space): "\uFEFFANSWER: B" is an answer line.
std::string withoutInvisibleStart(const std::string& t) {
    std::size_t at = 0;
    while (at < t.size()) {
        const auto c = static_cast<unsigned char>(t[at]);
        if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
            ++at;
            continue;
        }
        if ((c & 0xF0) != 0xE0 || at + 2 >= t.size()) break;
        const char32_t cp = (char32_t(c & 0x0F) << 12) | (char32_t(t[at + 1] & 0x3F) << 6) |
                            char32_t(t[at + 2] & 0x3F);
        const bool invisible = cp == 0xFEFF || (cp >= 0x200B && cp <= 0x200D) || cp == 0x2060;
        const bool wideSpace = (cp >= 0x2000 && cp <= 0x200A) || cp == 0x205F || cp == 0x3000;
        if (!invisible && !wideSpace) break;
        at += 3;
    }
    return at == 0 ? t : t.substr(at);
}

}  // namespace

std::vector<SourceQuestion> readAiken(std::string_view bytes) {
    std::string text = decodeInput(bytes);
    // Line ends of every system: CR LF, LF, and a lone CR.
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lines += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            lines += text[i];
        }
    }
    text.swap(lines);
    std::vector<SourceQuestion> out;
    std::optional<SourceQuestion> current;
    std::vector<char> letters;
    bool sawAnswer = false;
    int firstTextLine = 0;
    auto finish = [&](const std::string& reason) {
        if (!current) return;
        if (!reason.empty()) current->skipReason = reason;
        out.push_back(std::move(*current));
        current.reset();
        letters.clear();
    };
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string t = withoutInvisibleStart(trimBlank(line));
        if (t.empty()) continue;
        std::string letter;
        if (answerLine(t, letter)) {
            sawAnswer = true;
            if (!current) {
                SourceQuestion orphan;
                orphan.where = "ligne " + std::to_string(number);
                orphan.text = t;
                orphan.skipReason = "ligne " + std::string(kAnswerLine) + " sans question";
                out.push_back(std::move(orphan));
                continue;
            }
            int index = -1;
            if (letter.size() == 1)
                for (std::size_t i = 0; i < letters.size(); ++i)
                    if (letters[i] == std::toupper(static_cast<unsigned char>(letter[0])))
                        index = static_cast<int>(i);
            if (index < 0) {
                finish("la bonne réponse «\u00A0" + letter + "\u00A0» n'est pas une des lettres proposées");
                continue;
            }
            current->answers[static_cast<std::size_t>(index)].right = true;
            finish({});
            continue;
        }
        if (current && isOption(t)) {
            letters.push_back(t[0]);
            current->answers.push_back({trimBlank(t.substr(3)), false, {}});
            continue;
        }
        if (current && !current->answers.empty())
            finish("pas de ligne " + std::string(kAnswerLine) + " après les réponses");
        if (!current) {
            current.emplace();
            current->where = "ligne " + std::to_string(number);
            current->text = t;
            if (!firstTextLine) firstTextLine = number;
        } else {
            current->text += " " + t;  // a question over several lines
        }
    }
    finish("pas de ligne " + std::string(kAnswerLine) + " après les réponses");
    if (!sawAnswer)
        throw FormatError(
            firstTextLine ? firstTextLine : 1, 1,
            "aucune ligne " + std::string(kAnswerLine) + "\u00A0: ce n'est pas un fichier au format Aiken");
    return out;
}

namespace {
// One line: line breaks become spaces, other spaces are kept.
std::string oneLine(const std::string& text) {
    std::string out = text;
    for (auto& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    return trimBlank(out);
}
}  // namespace

std::string writeAiken(const std::vector<ExportQuestion>& questions) {
    std::ostringstream o;
    for (const auto& q : questions) {
        o << oneLine(q.text) << "\n";
        for (int i = 0; i < q.answerCount && i < 3; ++i)
            o << static_cast<char>('A' + i) << ". " << oneLine(q.answers[i]) << "\n";
        o << "ANSWER: ";
        if (q.right >= 0) o << static_cast<char>('A' + q.right);
        o << "\n\n";
    }
    return o.str();
}

}  // namespace vornel::interchange
