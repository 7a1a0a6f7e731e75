#include "SourceLint.h"

#include <fstream>
#include <sstream>

#include "BankSource.h"
#include "Text.h"

namespace vornel {

namespace {

constexpr char32_t kNbsp = 0xA0;

bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

std::string quoted(char32_t c) { return "«\u00A0" + codePointsToUtf8(std::u32string(1, c)) + "\u00A0»"; }

bool isLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// Units written after a number: symbols, and the words of durations and
// sizes that are read as units ("20 ans", "3 octets").
const char* const kUnits[] = {
    "km/h", "m/s", "km²", "m²", "m³", "km", "cm", "mm", "µm", "nm", "kg", "mg", "ms", "min", "°C", "°F", "°",
    "%", "€", "$", "£", "ha", "ml", "cl", "Mo", "Go", "Ko", "To", "kW", "MW", "GW", "kHz", "MHz", "GHz", "Hz",
    "dB", "kcal", "cal", "dpi", "ppp", "W", "V", "L", "m", "g", "t", "h", "s", "ans", "an", "mois", "jours",
    "jour", "heures", "heure", "minutes", "minute", "secondes", "seconde", "semaines", "semaine", "siècles",
    "siècle", "octets", "octet", "bits", "bit"};

// The unit that starts at `i` of `s`, as a whole word; empty when none.
std::u32string unitAt(const std::u32string& s, std::size_t i) {
    for (const char* unit : kUnits) {
        const std::u32string u = utf8ToCodePoints(unit);
        if (s.compare(i, u.size(), u) != 0) continue;
        const char32_t after = i + u.size() < s.size() ? s[i + u.size()] : 0;
        if (!isLetter(after) && !isDigit(after) && after != '\'' && after != U'’' && after != '/') return u;
    }
    return {};
}

}  // namespace

std::vector<std::string> typographyFaults(std::string_view text) {
    const std::u32string s = utf8ToCodePoints(text);
    std::vector<std::string> faults;
    const auto at = [&](std::size_t i) -> char32_t { return i < s.size() ? s[i] : 0; };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char32_t c = s[i];
        const char32_t prev = i > 0 ? s[i - 1] : 0;
        if (c == '\'') faults.push_back("apostrophe droite\u00A0: «\u00A0’\u00A0» attendue");
        if (c == '?' || c == '!' || c == ';' || c == U'»') {
            const bool doubled = (c == '?' || c == '!') && (prev == '?' || prev == '!');
            if (i > 0 && prev != kNbsp && !doubled)
                faults.push_back("espace insécable attendue avant " + quoted(c));
        }
        // "12:30" and "https://" are not punctuation of the sentence.
        if (c == ':' && i > 0 && prev != kNbsp && !isDigit(at(i + 1)) && at(i + 1) != '/')
            faults.push_back("espace insécable attendue avant «\u00A0:\u00A0»");
        if (c == U'«' && at(i + 1) != kNbsp)
            faults.push_back("espace insécable attendue après «\u00A0«\u00A0»");
        if (c == ' ' && isDigit(prev) && isDigit(at(i + 1)) && isDigit(at(i + 2)) && isDigit(at(i + 3)) &&
            !isDigit(at(i + 4)))
            faults.push_back("milliers séparés par une espace ordinaire\u00A0: espace insécable attendue");
        if (c == ' ' && isDigit(prev) && !unitAt(s, i + 1).empty())
            faults.push_back("espace insécable attendue entre le nombre et son unité «\u00A0" +
                             codePointsToUtf8(unitAt(s, i + 1)) + "\u00A0»");
        if (isDigit(c) && !isDigit(prev) && prev != ',' && prev != '.' && c != '0') {
            std::size_t end = i;
            while (isDigit(at(end))) ++end;
            if (end - i >= 5 && at(end) != ',' && at(end) != '.')
                faults.push_back("nombre de " + std::to_string(end - i) +
                                 " chiffres à grouper par milliers avec une espace insécable");
        }
    }
    return faults;
}

std::vector<std::string> lintSources(const std::vector<std::string>& paths) {
    std::vector<std::string> faults;
    BankSourceParser parser;
    std::size_t checked = 0;  // records whose level was already looked at
    for (const auto& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            faults.push_back(path + "\u00A0: fichier source illisible");
            continue;
        }
        std::ostringstream all;
        all << in.rdbuf();
        const std::string text = all.str();
        try {
            parser.parse(text, path);
        } catch (const SourceError& e) {
            faults.push_back(e.what());
            return faults;
        }
        std::istringstream lines(text);
        std::string line;
        int lineNo = 0;
        while (std::getline(lines, line)) {
            ++lineNo;
            const std::string t = trimSpaces(line);
            const auto colon = t.find(':');
            if (colon == std::string::npos) continue;
            const std::string key = t.substr(0, colon);
            if (key != "Q" && key != "R1" && key != "R2" && key != "R3" && key != "Explic") continue;
            for (const auto& f : typographyFaults(trimSpaces(t.substr(colon + 1))))
                faults.push_back(path + ":" + std::to_string(lineNo) + "\u00A0: " + key + "\u00A0: " + f);
        }
        const auto& records = parser.content().records;
        for (; checked < records.size(); ++checked)
            if (parser.levels()[checked] == 0)
                faults.push_back(path + "\u00A0: question sans " + quotedKey("Niveau:") +
                                 "\u00A0: " + leftChars(records[checked].question(), 50));
    }
    return faults;
}

}  // namespace vornel
