#include "MenuChoices.h"

#include <charconv>

#include "IniFile.h"
#include "Text.h"

namespace vornel {
namespace {

bool readInt(const std::map<std::string, std::string>& values, const char* key, int low, int high, int& out) {
    const auto it = values.find(key);
    if (it == values.end()) return false;
    int v = 0;
    const std::string& t = it->second;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || v < low || v > high) return false;
    out = v;
    return true;
}

std::string text(const std::map<std::string, std::string>& values, const char* key) {
    const auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

const char* const kQuestionWords[4] = {"20", "50", "100", "perso"};

std::string bankKey(const std::string& bank) { return toUpperText(trimSpaces(bank)); }

}  // namespace

MenuChoices readMenuChoices(const std::filesystem::path& ini) {
    MenuChoices c;
    const auto values = readIniSection(ini, kMenuSection);
    readInt(values, "joueurs", 1, 3, c.playerCount);
    for (int i = 0; i < 3; ++i)
        c.names[std::size_t(i)] = trimSpaces(text(values, ("nom" + std::to_string(i + 1)).c_str()));
    const std::string questions = text(values, "questions");
    for (int k = 0; k < 4; ++k)
        if (questions == kQuestionWords[k]) c.questionChoice = k;
    readInt(values, "questionsPerso", 10, 95, c.customCount);
    const std::string themes = text(values, "themes");
    if (themes == "perso") {
        c.themes = MenuChoices::Themes::Personal;
    } else if (readInt(values, "themes", 1, 9, c.theme)) {
        c.themes = MenuChoices::Themes::One;
        c.theme -= 1;
    }
    c.betMode = text(values, "pari") == "1";
    c.bank = text(values, "banque");
    c.editorAllowed = text(values, "edition") == "1";
    return c;
}

bool writeMenuChoices(const MenuChoices& c, const std::filesystem::path& ini) {
    std::string themes = "tous";
    if (c.themes == MenuChoices::Themes::Personal) themes = "perso";
    else if (c.themes == MenuChoices::Themes::One) themes = std::to_string(c.theme + 1);
    return writeIniValues(ini, kMenuSection,
                          {{"joueurs", std::to_string(c.playerCount)},
                           {"nom1", trimSpaces(c.names[0])},
                           {"nom2", trimSpaces(c.names[1])},
                           {"nom3", trimSpaces(c.names[2])},
                           {"questions", kQuestionWords[c.questionChoice >= 0 && c.questionChoice < 4 ? c.questionChoice : 1]},
                           {"questionsPerso", std::to_string(c.customCount)},
                           {"themes", themes},
                           {"pari", c.betMode ? "1" : "0"},
                           {"banque", trimSpaces(c.bank)},
                           {"edition", c.editorAllowed ? "1" : "0"}});
}

std::optional<std::array<bool, 9>> readPersonalThemes(const std::string& bank, const std::filesystem::path& ini) {
    const auto values = readIniSection(ini, kPersonalThemesSection);
    const auto it = values.find(bankKey(bank));
    if (it == values.end() || it->second.size() != 9) return std::nullopt;
    std::array<bool, 9> chosen{};
    for (std::size_t i = 0; i < 9; ++i) {
        const char ch = it->second[i];
        if (ch != '0' && ch != '1') return std::nullopt;
        chosen[i] = ch == '1';
    }
    return chosen;
}

bool writePersonalThemes(const std::string& bank, const std::array<bool, 9>& chosen,
                         const std::filesystem::path& ini) {
    std::string v;
    for (bool b : chosen) v += b ? '1' : '0';
    return writeIniValues(ini, kPersonalThemesSection, {{bankKey(bank), v}});
}

}  // namespace vornel
