#include "AnswerKeys.h"

#include <sstream>

#include "Text.h"

namespace vornel {

const KeyMap& defaultKeyMap() {
    static const KeyMap map = [] {
        KeyMap m;
        m.keys[0] = {KeyBinding{scan::kTopRow1, U'&', "1"}, KeyBinding{scan::kTopRow2, U'\u00E9', "2"},
                     KeyBinding{scan::kTopRow3, U'"', "3"}};
        m.keys[1] = {KeyBinding{scan::kRightOfU1, U'i', "I"}, KeyBinding{scan::kRightOfU2, U'o', "O"},
                     KeyBinding{scan::kRightOfU3, U'p', "P"}};
        m.keys[2] = {KeyBinding{scan::kKeypad1, U'1', "1 (pavé)"},
                     KeyBinding{scan::kKeypad2, U'2', "2 (pavé)"},
                     KeyBinding{scan::kKeypad3, U'3', "3 (pavé)"}};
        return m;
    }();
    return map;
}

bool isDefault(const KeyMap& map) { return map == defaultKeyMap(); }

bool matches(const KeyBinding& key, const KeyPress& press) {
    if (press.scanCode != 0 && key.scanCode != 0) return press.scanCode == key.scanCode;
    return press.typed != 0 && press.typed == key.typed;
}

AnswerKey answerKey(const KeyMap& map, const KeyPress& press) {
    for (int slot = 0; slot < 3; ++slot)
        for (int v = 0; v < 3; ++v)
            if (matches(map.keys[static_cast<std::size_t>(slot)][static_cast<std::size_t>(v)], press))
                return {slot, v + 1};
    return {};
}

bool isSpaceBar(const KeyPress& press) {
    if (press.typed == U' ') return true;
    return press.typed == 0 && press.scanCode == scan::kSpace;
}

namespace {
bool sameKey(const KeyBinding& a, const KeyBinding& b) {
    if (a.scanCode != 0 && b.scanCode != 0) return a.scanCode == b.scanCode;
    return a.typed != 0 && a.typed == b.typed;
}
}  // namespace

KeyChange changeKey(KeyMap& map, int slot, int value, const KeyBinding& key) {
    if (slot < 0 || slot > 2 || value < 1 || value > 3) return {false, {}};
    if (key.typed == U' ' || key.scanCode == scan::kSpace)
        return {false, "La barre ESPACE lance les questions\u00A0: choisissez une autre touche."};
    if (key.scanCode == 0 && key.typed == 0) return {false, "Cette touche ne peut pas servir à répondre."};
    for (int s = 0; s < 3; ++s)
        for (int v = 1; v <= 3; ++v) {
            if (s == slot && v == value) continue;
            if (sameKey(map.keys[static_cast<std::size_t>(s)][static_cast<std::size_t>(v - 1)], key))
                return {false, "La touche " + key.label + " est déjà celle du joueur " +
                                   std::to_string(s + 1) + " pour la réponse " + std::to_string(v) +
                                   "\u00A0: choisissez une autre touche."};
        }
    map.keys[static_cast<std::size_t>(slot)][static_cast<std::size_t>(value - 1)] = key;
    return {true, {}};
}

namespace {
// The digit of a keypad key by its place, or 0.
char32_t keypadDigit(std::uint32_t scanCode) {
    for (int d = 0; d < 10; ++d)
        if (scanCode != 0 && scan::kKeypadDigits[d] == scanCode) return static_cast<char32_t>(U'0' + d);
    return 0;
}
}  // namespace

std::string keyLabel(char32_t typed, bool keypad, const std::string& keyName, std::uint32_t scanCode) {
    const bool digit = typed >= U'0' && typed <= U'9';
    if (keypad && !digit && keypadDigit(scanCode)) typed = keypadDigit(scanCode);
    std::string name =
        typed > 32 && typed != 127 ? toUpperText(codePointsToUtf8(std::u32string(1, typed))) : keyName;
    if (keypad) name += " (pavé)";
    return name;
}

std::string layoutLabel(const KeyBinding& key, const KeyboardLayout& layout) {
    static const std::string keypad = " (pavé)";
    const bool onKeypad = key.label.size() >= keypad.size() &&
                          key.label.compare(key.label.size() - keypad.size(), keypad.size(), keypad) == 0;
    // A keypad key chosen with Num Lock off was named as its second use
    // ("Fin (pavé)") by earlier versions: its digit names it now.
    if (onKeypad)
        return keyLabel(key.typed, true, key.label.substr(0, key.label.size() - keypad.size()), key.scanCode);
    if (!layout || key.scanCode == 0) return key.label;
    const KeyCaps caps = layout(key.scanCode);
    auto shown = [](char32_t c) { return c > 32 && c != 127 && !(c >= 0x80 && c < 0xA0); };
    auto digit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    char32_t c = 0;
    if (digit(caps.plain))
        c = caps.plain;
    else if (digit(caps.shifted))
        c = caps.shifted;
    else if (shown(caps.plain))
        c = caps.plain;
    else if (shown(caps.shifted))
        c = caps.shifted;
    return c ? keyLabel(c, false) : key.label;
}

KeyMap withLayoutLabels(KeyMap map, const KeyboardLayout& layout) {
    for (auto& player : map.keys)
        for (auto& key : player) key.label = layoutLabel(key, layout);
    return map;
}

std::string bindingToText(const KeyBinding& key) {
    return std::to_string(key.scanCode) + " " + std::to_string(static_cast<std::uint32_t>(key.typed)) + " " +
           key.label;
}

std::optional<KeyBinding> bindingFromText(const std::string& text) {
    std::istringstream in(text);
    long long scanCode = -1, typed = -1;
    if (!(in >> scanCode >> typed)) return std::nullopt;
    if (scanCode < 0 || scanCode > 0xFFFF || typed < 0 || typed > 0x10FFFF) return std::nullopt;
    if (scanCode == 0 && typed == 0) return std::nullopt;
    std::string label;
    std::getline(in, label);
    label = trimSpaces(label);
    KeyBinding key{static_cast<std::uint32_t>(scanCode), static_cast<char32_t>(typed), label};
    if (key.label.empty()) key.label = keyLabel(key.typed, false, "?");
    return key;
}

std::optional<KeyMap> keyMapFromTexts(const std::array<std::string, 9>& texts) {
    KeyMap map;
    for (int i = 0; i < 9; ++i) {
        const auto key = bindingFromText(texts[static_cast<std::size_t>(i)]);
        if (!key || !changeKey(map, i / 3, i % 3 + 1, *key).accepted) return std::nullopt;
    }
    return map;
}

std::string inputPhrase(const KeyMap& map, int slot, const std::string& controllerName) {
    if (slot < 0 || slot > 2) return {};
    const auto& keys = map.keys[static_cast<std::size_t>(slot)];
    const bool standard = keys == defaultKeyMap().keys[static_cast<std::size_t>(slot)];
    if (standard && controllerName.empty()) return {};
    static const char* const standardWords[3] = {"les touches 1, 2, 3 du clavier",
                                                 "les touches I, O, P du clavier",
                                                 "les touches 1, 2, 3 du pavé numérique"};
    std::string phrase;
    if (!controllerName.empty()) phrase = "la manette «\u00A0" + controllerName + "\u00A0» ou ";
    if (standard)
        phrase += standardWords[slot];
    else
        phrase +=
            "les touches " + keys[0].label + ", " + keys[1].label + ", " + keys[2].label + " du clavier";
    return phrase;
}

std::vector<std::string> keyTips(const KeyMap& map) {
    static const std::string keypad = " (pavé)";
    std::vector<std::string> tips;
    for (std::size_t slot = 0; slot < 3; ++slot) {
        const auto& keys = map.keys[slot];
        std::array<std::string, 3> names;
        bool allOnKeypad = true;
        for (std::size_t v = 0; v < 3; ++v) {
            names[v] = keys[v].label;
            const bool onKeypad =
                names[v].size() > keypad.size() &&
                names[v].compare(names[v].size() - keypad.size(), keypad.size(), keypad) == 0;
            allOnKeypad = allOnKeypad && onKeypad;
        }
        if (allOnKeypad)
            for (auto& n : names) n.resize(n.size() - keypad.size());
        const char* where = allOnKeypad ? " du pavé numérique."
                            : slot == 0 && keys == defaultKeyMap().keys[0]
                                ? " de la rangée du haut du clavier."
                                : " du clavier.";
        tips.push_back("Le joueur " + std::to_string(slot + 1) + " répond avec les touches " + names[0] +
                       ", " + names[1] + " et " + names[2] + where);
    }
    return tips;
}

}  // namespace vornel
