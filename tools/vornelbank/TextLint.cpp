#include "TextLint.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "SourceLint.h"
#include "Text.h"

namespace vornel {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isWordByte(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80 || c == '_';
}

std::string readAll(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

bool endsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// A literal reads as French words: two words of letters and a space, or a
// word with an accented letter; and nothing of code inside it.
bool readsAsText(const std::string& s) {
    static const char* const codeMarks[] = {"rgb(", "px", "{", "}", "::", "%1", "qrc:", "QWidget", "Q_",
                                            "font-", "color:", "border", "background", "margin", "padding",
                                            ".png", ".wav", ".gif", ".jpg", ".mid", ".ini", ".prm", ".QZB",
                                            ".qzb", ".TMP", ".tmp", "#",
                                            // markup a file format is written in
                                            "</", "=\"", "\">", "<?xml"};
    for (const char* mark : codeMarks)
        if (s.find(mark) != std::string::npos) return false;
    bool accented = false;
    int words = 0;
    std::size_t run = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        const char c = i < s.size() ? s[i] : ' ';
        if (static_cast<unsigned char>(c) >= 0xC3 && static_cast<unsigned char>(c) <= 0xC5) accented = true;
        if (isAsciiLetter(c) || static_cast<unsigned char>(c) >= 0x80) {
            ++run;
        } else {
            if (run >= 2) ++words;
            run = 0;
        }
    }
    return words >= 2 && (s.find(' ') != std::string::npos || accented);
}

// The literal that starts at `i` (just after its opening quote), decoded;
// `i` ends after its closing quote.
std::string readLiteral(std::string_view src, std::size_t& i, int& line) {
    std::string out;
    while (i < src.size() && src[i] != '"') {
        char c = src[i++];
        if (c == '\n') ++line;
        if (c != '\\' || i >= src.size()) {
            out += c;
            continue;
        }
        const char e = src[i++];
        switch (e) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case '\n': ++line; break;
            case 'u': {
                // A universal character name: \u00A0 is the non-breaking space.
                const std::string hex(src.substr(i, 4));
                i += 4;
                out += codePointsToUtf8(std::u32string(1, static_cast<char32_t>(std::strtoul(hex.c_str(), nullptr, 16))));
                break;
            }
            default: out += e; break;
        }
    }
    ++i;
    return out;
}

struct KnownFault {
    const char* wrong;
    const char* right;
};

// Words and phrases that are wrong in any of the programs' texts.
const KnownFault kKnownFaults[] = {
    {"DEMARRER", "DÉMARRER"},                         // lint-texte: non
    {"THEMES", "THÈMES"},                             // lint-texte: non
    {"THEME", "THÈME"},                               // lint-texte: non
    {"PERSONNALISE", "PERSONNALISÉ"},                 // lint-texte: non
    {"TERMINEE", "TERMINÉE"},                         // lint-texte: non
    {"PROTEGEES", "PROTÉGÉES"},                       // lint-texte: non
    {"EDITEUR", "ÉDITEUR"},                           // lint-texte: non
    {"EDITION", "ÉDITION"},                           // lint-texte: non
    {"REPONSE", "RÉPONSE"},                           // lint-texte: non
    {"REPONSES", "RÉPONSES"},                         // lint-texte: non
    {"DELAI", "DÉLAI"},                               // lint-texte: non
    {"ECRAN", "ÉCRAN"},                               // lint-texte: non
    {"Editeur", "Éditeur"},                           // lint-texte: non
    {"Editer", "Éditer"},                             // lint-texte: non
    {"Edition", "Édition"},                           // lint-texte: non
    {"Etes", "Êtes"},                                 // lint-texte: non
    {"Etre", "Être"},                                 // lint-texte: non
    {"Ecran", "Écran"},                               // lint-texte: non
    {"Etat", "État"},                                 // lint-texte: non
    {"Echap", "Échap"},                               // lint-texte: non
    {"Fenetre", "Fenêtre"},                           // lint-texte: non
    {"fenetre", "fenêtre"},                           // lint-texte: non
    {"deja", "déjà"},                                 // lint-texte: non
    {"sélectionnez un", "sélectionner un"},           // lint-texte: non
    {"saviez vous", "saviez-vous"},                   // lint-texte: non
    {"Êtes vous", "Êtes-vous"},                       // lint-texte: non
    {"Envoyez moi", "Envoyez-moi"},                   // lint-texte: non
    {"au dessus", "au-dessus"},                       // lint-texte: non
    {"au dessous", "au-dessous"},                     // lint-texte: non
    {"Oserez vous", "Oserez-vous"},                   // lint-texte: non
    {"Voulez vous", "Voulez-vous"},                   // lint-texte: non
    {"voulez vous", "voulez-vous"},                   // lint-texte: non
    {"il entends", "il entend"},                      // lint-texte: non
    {"Appuyer sur", "Appuyez sur"},                   // lint-texte: non
    {"Email", "e-mail"},                              // lint-texte: non
    {"email", "e-mail"},                              // lint-texte: non
    {"E-mail", "e-mail"},                             // lint-texte: non
    {"SHIFT", "Maj"},                                 // lint-texte: non
    {"Shift", "Maj"},                                 // lint-texte: non
    {"Jingle", "signal sonore"},                      // lint-texte: non
    {"jingle", "signal sonore"},                      // lint-texte: non
    {"lâchement", "un mot moins dur"},                // lint-texte: non
    {"hé! hé!", "un ton qui convient à une classe"},  // lint-texte: non
};

bool wordAt(std::string_view text, std::size_t pos, std::size_t len) {
    // A non-breaking space (C2 A0) parts words like a space.
    const bool before =
        pos == 0 || !isWordByte(text[pos - 1]) || (pos >= 2 && text.substr(pos - 2, 2) == "\xC2\xA0");
    const bool after =
        pos + len >= text.size() || !isWordByte(text[pos + len]) || text.substr(pos + len, 2) == "\xC2\xA0";
    return before && after;
}

}  // namespace

std::vector<ProgramText> textsOfCppSource(std::string_view src) {
    std::vector<ProgramText> texts;
    int line = 1;
    bool pending = false;  // the last literal may go on with the next one
    int skipLine = -1;
    std::size_t i = 0;
    const auto lineMarked = [&](std::size_t at) {
        const std::size_t start = src.rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t end = src.find('\n', at);
        const std::string_view whole =
            src.substr(start == std::string_view::npos ? 0 : start + 1,
                       (end == std::string_view::npos ? src.size() : end) - (start == std::string_view::npos ? 0 : start + 1));
        return whole.find("lint-texte: non") != std::string_view::npos;
    };
    while (i < src.size()) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            while (i < src.size() && src[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            i += 2;
            while (i + 1 < src.size() && !(src[i] == '*' && src[i + 1] == '/')) {
                if (src[i] == '\n') ++line;
                ++i;
            }
            i += 2;
            continue;
        }
        if (c == '\'') {
            // A character literal ('"', '\'') or a digit separator.
            if (i + 2 < src.size() && src[i + 1] == '\\') i += 4;
            else if (i + 2 < src.size() && src[i + 2] == '\'') i += 3;
            else ++i;
            continue;
        }
        if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"') {
            // A raw literal: skipped whole.
            const std::size_t open = src.find('(', i);
            const std::string delim = ")" + std::string(src.substr(i + 2, open - i - 2)) + "\"";
            const std::size_t end = src.find(delim, open);
            for (std::size_t k = i; k < end && k < src.size(); ++k)
                if (src[k] == '\n') ++line;
            i = end == std::string_view::npos ? src.size() : end + delim.size();
            pending = false;
            continue;
        }
        if (c == '"') {
            const int startLine = line;
            const bool marked = lineMarked(i);
            ++i;
            std::string lit = readLiteral(src, i, line);
            if (marked) skipLine = startLine;
            if (pending && !texts.empty() && skipLine != startLine) texts.back().text += lit;
            else texts.push_back({startLine, marked ? std::string("\x01") : lit});
            pending = true;
            continue;
        }
        if (c != ' ' && c != '\t' && c != '\r') pending = false;
        ++i;
    }
    std::vector<ProgramText> kept;
    for (auto& t : texts)
        if (!t.text.empty() && t.text[0] != '\x01' && readsAsText(t.text)) kept.push_back(std::move(t));
    return kept;
}

std::vector<ProgramText> textsOfTipsFile(std::string_view source) {
    std::vector<ProgramText> texts;
    std::istringstream in{std::string(source)};
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (trimSpaces(line).empty() || line[0] == '#') continue;
        texts.push_back({n, line});
    }
    return texts;
}

namespace {

// The text of a line of a manual page, escapes decoded.
std::string manText(std::string_view line) {
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c != '\\' || i + 1 >= line.size()) {
            text += c;
            continue;
        }
        const char e = line[++i];
        if (e == 'f' && i + 1 < line.size()) {
            ++i;  // \fB, \fI, \fR, \fP
        } else if (e == '~' || e == ' ') {
            text += "\u00A0";
        } else if (e == '(' && i + 2 < line.size()) {
            const std::string_view name = line.substr(i + 1, 2);
            i += 2;
            text += name == "em" ? "—" : name == "en" ? "–" : name == "Fo" ? "«" : name == "Fc" ? "»" : "";
        } else if (e == 'e') {
            text += '\\';
        } else if (e != '&') {
            text += e;
        }
    }
    return text;
}

// The arguments of a request, quotes removed.
std::vector<std::string> requestArguments(std::string_view rest) {
    std::vector<std::string> args;
    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && rest[i] == ' ') ++i;
        if (i >= rest.size()) break;
        std::string arg;
        if (rest[i] == '"') {
            ++i;
            while (i < rest.size() && rest[i] != '"') arg += rest[i++];
            ++i;
        } else {
            while (i < rest.size() && rest[i] != ' ') arg += rest[i++];
        }
        args.push_back(arg);
    }
    return args;
}

}  // namespace

std::vector<ProgramText> textsOfManPage(std::string_view source) {
    std::vector<ProgramText> texts;
    std::istringstream in{std::string(source)};
    std::string line;
    int n = 0;
    bool example = false;  // between .nf and .fi: lines typed as they are shown
    while (std::getline(in, line)) {
        ++n;
        if (line.rfind(".nf", 0) == 0) example = true;
        if (line.rfind(".fi", 0) == 0) example = false;
        if (line.empty() || example || line.find("lint-texte: non") != std::string::npos) continue;
        std::string text;
        if (line[0] == '.' || line[0] == '\'') {
            const std::size_t space = line.find(' ');
            if (space == std::string::npos) continue;
            const std::string request = line.substr(0, space);
            const auto args = requestArguments(std::string_view(line).substr(space + 1));
            // Font alternation joins its arguments; the others part them by a space.
            const bool alternate = request == ".BR" || request == ".IR" || request == ".RB" ||
                                   request == ".RI" || request == ".BI" || request == ".IB";
            const bool words = request == ".B" || request == ".I" || request == ".SH" || request == ".SS";
            if (!alternate && !words) continue;
            for (std::size_t k = 0; k < args.size(); ++k) text += (words && k > 0 ? " " : "") + args[k];
        } else {
            text = line;
        }
        text = manText(text);
        if (!trimSpaces(text).empty()) texts.push_back({n, text});
    }
    return texts;
}

std::vector<std::string> programTextFaults(std::string_view text) {
    std::vector<std::string> faults;
    for (auto& f : typographyFaults(text))
        if (f.rfind("apostrophe", 0) != 0) faults.push_back(std::move(f));
    if (text.find(" ,") != std::string_view::npos) faults.push_back("espace avant une virgule");
    if (text.find("  ") != std::string_view::npos) faults.push_back("deux espaces de suite");
    if (text.find("...") != std::string_view::npos)
        faults.push_back("points de suspension\u00A0: «\u00A0…\u00A0» attendu, sans point de plus");
    else if (text.find("….") != std::string_view::npos || text.find("……") != std::string_view::npos)
        faults.push_back("points de suspension suivis d’autres points");
    for (const auto& known : kKnownFaults) {
        const std::string_view wrong = known.wrong;
        for (std::size_t at = text.find(wrong); at != std::string_view::npos; at = text.find(wrong, at + 1)) {
            if (!wordAt(text, at, wrong.size())) continue;
            faults.push_back("«\u00A0" + std::string(wrong) + "\u00A0»\u00A0: «\u00A0" + known.right +
                             "\u00A0» attendu");
            break;
        }
    }
    // "A" alone opening a sentence is the preposition "À".
    for (std::size_t at = text.find("A "); at != std::string_view::npos; at = text.find("A ", at + 1)) {
        const bool opens = at == 0 || (at >= 2 && text[at - 1] == ' ' &&
                                       std::string_view(".!?:").find(text[at - 2]) != std::string_view::npos);
        if (opens && at + 2 < text.size() && text[at + 2] >= 'a' && text[at + 2] <= 'z') {
            faults.push_back("«\u00A0A\u00A0» en début de phrase\u00A0: «\u00A0À\u00A0» attendu");
            break;
        }
    }
    // "20 Questions": a counted noun takes no capital.
    for (std::size_t at = text.find(" Questions"); at != std::string_view::npos; at = text.find(" Questions", at + 1))
        if (at > 0 && text[at - 1] >= '0' && text[at - 1] <= '9') {
            faults.push_back(
                "«\u00A0Questions\u00A0» après un nombre\u00A0: «\u00A0questions\u00A0» attendu");
            break;
        }
    return faults;
}

std::vector<std::string> lintProgramTexts(const std::vector<std::string>& paths) {
    std::vector<std::string> faults;
    for (const auto& path : paths) {
        bool ok = false;
        const std::string source = readAll(path, ok);
        if (!ok) {
            faults.push_back(path + "\u00A0: fichier illisible");
            continue;
        }
        std::vector<ProgramText> texts;
        if (endsWith(path, ".1")) texts = textsOfManPage(source);
        else if (endsWith(path, ".txt") || endsWith(path, ".txt.in")) texts = textsOfTipsFile(source);
        else texts = textsOfCppSource(source);
        for (const auto& t : texts)
            for (const auto& f : programTextFaults(t.text))
                faults.push_back(path + ":" + std::to_string(t.line) + "\u00A0: «\u00A0" +
                                 leftChars(t.text, 40) + "\u00A0»\u00A0: " + f);
    }
    return faults;
}

}  // namespace vornel
