#include "ClassOptions.h"

#include <charconv>
#include <map>
#include <optional>

#include "IniFile.h"
#include "Text.h"

namespace vornel {

namespace {

// A whole number within [lo, hi]: digits, a sign allowed before them.
std::optional<int> wholeNumber(const std::string& text, int lo, int hi) {
    std::string t = trimSpaces(text);
    if (t.size() > 1 && t[0] == '+' && t[1] != '-') t.erase(0, 1);
    long long v = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || error != std::errc() || end != t.data() + t.size() || v < lo || v > hi)
        return std::nullopt;
    return static_cast<int>(v);
}

int value(const std::map<std::string, std::string>& values, const char* key, int fallback, int lo, int hi) {
    const auto it = values.find(key);
    if (it == values.end()) return fallback;
    return wholeNumber(it->second, lo, hi).value_or(fallback);
}

}  // namespace

ClassOptions readClassOptions(const std::filesystem::path& file) {
    const auto values = readIniSection(file, kClassSection);
    ClassOptions o;
    o.port = value(values, "port", o.port, 0, kClassPortMax);
    if (const auto it = values.find("ecoute"); it != values.end()) o.listen = it->second;
    o.maxPlayers = value(values, "joueursMax", o.maxPlayers, 1, kClassPlayersLimit);
    o.answerSeconds = value(values, "tempsReponse", o.answerSeconds, 0, kClassAnswerSecondsMax);
    return o;
}

std::string parseClassOptions(const std::string& port, const std::string& maxPlayers,
                              const std::string& answerSeconds, ClassOptions& options) {
    const auto p = wholeNumber(port, 0, kClassPortMax);
    if (!p)
        return "Le port du jeu en classe doit être un nombre entier de 0 à 65\u00a0535 (0\u00a0: le premier "
               "port libre).";
    const auto n = wholeNumber(maxPlayers, 1, kClassPlayersLimit);
    if (!n) return "Le nombre maximal d'élèves du jeu en classe doit être un nombre entier de 1 à 1000.";
    const auto s = wholeNumber(answerSeconds, 0, kClassAnswerSecondsMax);
    if (!s)
        return "Le temps de réponse du jeu en classe doit être un nombre entier de secondes de 0 à 600 "
               "(0\u00a0: sans limite de temps).";
    options.port = *p;
    options.maxPlayers = *n;
    options.answerSeconds = *s;
    return {};
}

bool writeClassOptions(const ClassOptions& options, const std::filesystem::path& file) {
    return writeIniValues(file, kClassSection,
                          {{"port", std::to_string(options.port)},
                           {"joueursMax", std::to_string(options.maxPlayers)},
                           {"tempsReponse", std::to_string(options.answerSeconds)}});
}

}  // namespace vornel
