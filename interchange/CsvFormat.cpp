// CSV of a spreadsheet: a header row naming the columns, one question per
// row, fields separated by ";" or "," and quoted with '"' when they hold a
// separator, a quote (doubled) or a line break.
#include <algorithm>
#include <array>
#include <map>
#include <sstream>

#include "Interchange.h"
#include "SourceText.h"
#include "Text.h"

namespace vornel::interchange {

namespace {

// The header line the writer puts and the reader names when a column is missing.
const std::string kHeader =
    "Question;Réponse 1;Réponse 2;Réponse 3;Bonne réponse;Explication;Thème;Auteur;Média";  // lint-texte: non

struct Row {
    std::vector<std::string> fields;
    int line = 0;
};

char detectSeparator(const std::string& text) {
    std::size_t semicolons = 0, commas = 0, tabs = 0;
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ';')
            ++semicolons;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == '\t')
            ++tabs;
    }
    if (tabs > semicolons && tabs > commas) return '\t';
    return commas > semicolons ? ',' : ';';
}

std::vector<Row> splitRows(const std::string& text, char sep) {
    std::vector<Row> rows;
    Row row;
    std::string field;
    int line = 1, column = 1;
    int quoteLine = 0, quoteColumn = 0;
    bool quoted = false, wasQuoted = false;
    row.line = 1;
    auto endField = [&] {
        row.fields.push_back(wasQuoted ? field : trimBlank(field));
        field.clear();
        wasQuoted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                    ++column;
                } else {
                    quoted = false;
                }
            } else if (c == '\r') {
                // a line break inside a field is kept as one line feed
                if (i + 1 >= text.size() || text[i + 1] != '\n') field += '\n';
            } else {
                field += c;
                if (c == '\n') {
                    ++line;
                    column = 0;
                }
            }
        } else if (c == '"' && field.find_first_not_of(" \t\n\r\f\v") == std::string::npos) {
            field.clear();
            quoted = wasQuoted = true;
            quoteLine = line;
            quoteColumn = column;
        } else if (c == sep) {
            endField();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endField();
            rows.push_back(std::move(row));
            row = Row{};
            ++line;
            column = 0;
            row.line = line;
        } else {
            field += c;
        }
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column;
    }
    if (quoted) throw FormatError(quoteLine, quoteColumn, "guillemet «\u00A0\"\u00A0» jamais fermé");
    if (!field.empty() || wasQuoted || !row.fields.empty()) {
        endField();
        rows.push_back(std::move(row));
    }
    return rows;
}

enum Column { kQuestion, kAnswer1, kAnswer2, kAnswer3, kRight, kComment, kTheme, kAuthor, kMedia, kColumns };

// A header cell folded: no case, accents, spaces or punctuation.
std::string headerKey(const std::string& cell) {
    std::string out;
    for (char c : foldName(cell))
        if (c != ' ' && c != '_' && c != '-' && c != '.' && c != '\'') out += c;
    return out;
}

int columnOf(const std::string& key, int& extraAnswer) {
    static const std::map<std::string, int> names = {
        {"question", kQuestion},     {"intitule", kQuestion},
        {"questiontext", kQuestion}, {"reponse1", kAnswer1},
        {"answer1", kAnswer1},       {"choix1", kAnswer1},
        {"option1", kAnswer1},       {"reponse2", kAnswer2},
        {"answer2", kAnswer2},       {"choix2", kAnswer2},
        {"option2", kAnswer2},       {"reponse3", kAnswer3},
        {"answer3", kAnswer3},       {"choix3", kAnswer3},
        {"option3", kAnswer3},       {"bonnereponse", kRight},
        {"bonne", kRight},           {"correctanswer", kRight},
        {"correct", kRight},         {"rightanswer", kRight},
        {"explication", kComment},   {"commentaire", kComment},
        {"comment", kComment},       {"explanation", kComment},
        {"feedback", kComment},      {"generalfeedback", kComment},
        {"theme", kTheme},           {"categorie", kTheme},
        {"category", kTheme},        {"auteur", kAuthor},
        {"author", kAuthor},         {"media", kMedia},
        {"fichiermedia", kMedia},    {"file", kMedia}};
    const auto it = names.find(key);
    if (it != names.end()) return it->second;
    for (const char* prefix : {"reponse", "answer", "choix", "option"}) {
        const std::string p = prefix;
        if (key.size() > p.size() && key.compare(0, p.size(), p) == 0 &&
            std::all_of(key.begin() + static_cast<long>(p.size()), key.end(),
                        [](char c) { return c >= '0' && c <= '9'; })) {
            extraAnswer = 1;
            return -1;
        }
    }
    return -1;
}

// The right answer's column: "1".."3", "A".."C", or the text of an answer.
void readRight(const std::string& value, SourceQuestion& q) {
    const std::string v = trimBlank(value);
    if (v.empty()) return;  // no right answer
    std::vector<int> picks;
    std::string token;
    auto take = [&] {
        if (token.size() == 1) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
            if (c >= '1' && c <= '9')
                picks.push_back(c - '1');
            else if (c >= 'A' && c <= 'I')
                picks.push_back(c - 'A');
            else
                picks.push_back(-1);
        } else if (!token.empty()) {
            picks.push_back(-1);
        }
        token.clear();
    };
    for (char c : v) {
        if (c == ' ' || c == ',' || c == ';' || c == '/' || c == '+')
            take();
        else
            token += c;
    }
    take();
    const bool allPicks =
        !picks.empty() && std::all_of(picks.begin(), picks.end(), [](int p) { return p >= 0; });
    if (!allPicks) {
        // The text of one of the answers.
        for (auto& a : q.answers)
            if (!a.text.empty() && a.text == v) {
                a.right = true;
                return;
            }
        q.skipReason = "bonne réponse «\u00A0" + v + "\u00A0»\u00A0: 1, 2 ou 3 attendu";
        return;
    }
    for (int p : picks) {
        if (p >= static_cast<int>(q.answers.size())) {
            q.skipReason =
                "bonne réponse «\u00A0" + v + "\u00A0»\u00A0: pas de réponse " + std::to_string(p + 1);
            return;
        }
        q.answers[static_cast<std::size_t>(p)].right = true;
    }
}

// A cell a spreadsheet would run as a formula ("=", "+", "-", "@", a tab
// or a carriage return first) is written behind an apostrophe, which
// spreadsheets show as text; reading takes the apostrophe away again. A
// text that begins with apostrophes before such a character gets one more,
// so that every text reads back as written.
bool formulaLike(std::string_view v) {
    const std::size_t at = v.find_first_not_of('\'');
    return at != std::string_view::npos && std::string_view("=+-@\t\r").find(v[at]) != std::string_view::npos;
}

}  // namespace

std::vector<SourceQuestion> readCsv(std::string_view bytes) {
    const std::string text = decodeInput(bytes);
    const char sep = detectSeparator(text);
    std::vector<Row> rows = splitRows(text, sep);
    if (rows.empty()) throw FormatError(1, 1, "fichier vide\u00A0: une ligne d'en-tête est attendue");
    std::array<int, kColumns> at;
    at.fill(-1);
    std::vector<int> extraAnswers;
    const Row& header = rows.front();
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        int extra = 0;
        int c = columnOf(headerKey(header.fields[i]), extra);
        if (c < 0 && !extra) {
            // A template's hint after the name: "Answer 1 - max 75 characters",
            // "Correct answer(s) - choose at least one".
            const std::string& cell = header.fields[i];
            const std::size_t hint =
                std::min({cell.find(" - "), cell.find(" – "), cell.find('('), cell.find(':')});
            if (hint != std::string::npos) c = columnOf(headerKey(cell.substr(0, hint)), extra);
        }
        if (c >= 0 && at[c] < 0) at[c] = static_cast<int>(i);
        if (extra) extraAnswers.push_back(static_cast<int>(i));
    }
    const char* names[kColumns] = {"Question", "Réponse 1", "Réponse 2", "Réponse 3", "Bonne réponse"};
    for (int c = kQuestion; c <= kRight; ++c)
        if (at[c] < 0)
            throw FormatError(header.line, 1,
                              std::string("colonne «\u00A0") + names[c] +
                                  "\u00A0» absente de l'en-tête (attendu\u00A0: " + kHeader + ")");
    std::vector<SourceQuestion> out;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const Row& row = rows[r];
        auto cell = [&](int c) -> std::string {
            if (c < 0 || static_cast<std::size_t>(c) >= row.fields.size()) return {};
            const std::string& v = row.fields[static_cast<std::size_t>(c)];
            return !v.empty() && v[0] == '\'' && formulaLike(v) ? v.substr(1) : v;  // see csvField
        };
        if (std::all_of(row.fields.begin(), row.fields.end(), [](auto& f) { return trimBlank(f).empty(); }))
            continue;
        SourceQuestion q;
        q.where = "ligne " + std::to_string(row.line);
        q.text = trimBlank(cell(at[kQuestion]));
        std::vector<std::string> answers;
        for (int c = kAnswer1; c <= kAnswer3; ++c) answers.push_back(trimBlank(cell(at[c])));
        for (int c : extraAnswers) answers.push_back(trimBlank(cell(c)));
        // Answers are the filled cells; a gap among them still counts.
        while (!answers.empty() && answers.back().empty()) answers.pop_back();
        for (auto& a : answers) q.answers.push_back({a, false, {}});
        readRight(cell(at[kRight]), q);
        q.comment = trimBlank(cell(at[kComment]));
        const std::string theme = trimBlank(cell(at[kTheme]));
        if (theme.size() == 1 && theme[0] >= '0' && theme[0] <= '8')
            q.themeIndex = theme[0] - '0';
        else if (!theme.empty())
            q.category = theme;
        q.author = trimBlank(cell(at[kAuthor]));
        q.mediaName = trimBlank(cell(at[kMedia]));
        out.push_back(std::move(q));
    }
    return out;
}

namespace {

std::string csvField(const std::string& raw) {
    const std::string v = formulaLike(raw) ? "'" + raw : raw;
    const bool quote =
        v.find_first_of(";\"\r\n") != std::string::npos ||
        (!v.empty() && (trimBlank(v.substr(0, 1)).empty() || trimBlank(v.substr(v.size() - 1)).empty()));
    if (!quote) return v;
    std::string out = "\"";
    for (char c : v) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string writeCsv(const std::vector<ExportQuestion>& questions) {
    std::ostringstream o;
    o << "\xEF\xBB\xBF" << kHeader << "\r\n";
    for (const auto& q : questions) {
        o << csvField(q.text);
        for (const auto& a : q.answers) o << ";" << csvField(a);
        o << ";" << (q.right >= 0 ? std::to_string(q.right + 1) : std::string()) << ";" << csvField(q.comment)
          << ";" << csvField(q.category.empty() ? std::to_string(q.theme) : q.category) << ";"
          << csvField(q.author) << ";" << csvField(q.mediaName) << "\r\n";
    }
    return o.str();
}

}  // namespace vornel::interchange
