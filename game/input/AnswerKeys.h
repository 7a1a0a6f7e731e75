#pragma once
// The players' answer keys. A key is known by its physical place on the
// keyboard (the platform's native scan code) when the platform reports one,
// so that the same keys answer on every layout, with Caps Lock, Num Lock or
// Shift; where the platform reports none, by the character typed.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vornel {

// A key press as the window sees it: the native scan code (0 when the
// platform gives none) and the character typed (0 when none).
struct KeyPress {
    std::uint32_t scanCode = 0;
    char32_t typed = 0;
};

// Native scan codes of the places the standard keys sit on, as X11 and
// Wayland report them (the Linux input code plus 8), whatever the layout.
namespace scan {
inline constexpr std::uint32_t kTopRow1 = 10, kTopRow2 = 11, kTopRow3 = 12;        // left of the top row
inline constexpr std::uint32_t kRightOfU1 = 31, kRightOfU2 = 32, kRightOfU3 = 33;  // I, O, P on most layouts
inline constexpr std::uint32_t kKeypad1 = 87, kKeypad2 = 88, kKeypad3 = 89;
// The keypad's digits by place, 0 to 9 (the same keys without Num Lock are
// End, Down, Page Down...).
inline constexpr std::uint32_t kKeypadDigits[10] = {90, 87, 88, 89, 83, 84, 85, 79, 80, 81};
inline constexpr std::uint32_t kSpace = 65;
}  // namespace scan

// One answer key: its place (0 when it was chosen on a platform without
// scan codes), the character it typed when it was chosen, and the name the
// messages and the keys window give it ("A", "1 (pavé)").
struct KeyBinding {
    std::uint32_t scanCode = 0;
    char32_t typed = 0;
    std::string label;
    bool operator==(const KeyBinding&) const = default;
};

// keys[slot][value - 1]: the key with which player slot+1 answers value.
struct KeyMap {
    std::array<std::array<KeyBinding, 3>, 3> keys;
    bool operator==(const KeyMap&) const = default;
};

// The standard keys: top row 1, 2, 3 (typing "&", "é", the double quote on
// the French keyboard), I, O, P, and the keypad's 1, 2, 3.
const KeyMap& defaultKeyMap();
bool isDefault(const KeyMap& map);

struct AnswerKey {
    int slot = -1;  // 0..2, -1 for a key of no player
    int value = 0;  // 1..3
    bool operator==(const AnswerKey&) const = default;
};

// Whether a press is the key of a binding: by place when both have one,
// else by the character typed.
bool matches(const KeyBinding& key, const KeyPress& press);
// The player and value of a press, or slot -1.
AnswerKey answerKey(const KeyMap& map, const KeyPress& press);
// Whether a press is the space bar (start, next question, end of game).
bool isSpaceBar(const KeyPress& press);

// Changing a player's key. Refused (with the reason as a message) when the
// key is the space bar or already the key of another answer; a key given
// again to the same answer is accepted.
struct KeyChange {
    bool accepted = false;
    std::string message;
};
KeyChange changeKey(KeyMap& map, int slot, int value, const KeyBinding& key);

// The name of a key pressed: a letter in capitals, a digit, a keypad digit
// "1 (pavé)"; `keyName` is what the platform calls it when it typed nothing.
// A keypad digit key is named by its digit with Num Lock off too (it types
// nothing then, and the platform calls it End, Down...): `scanCode` gives
// its place.
std::string keyLabel(char32_t typed, bool keypad, const std::string& keyName = {},
                     std::uint32_t scanCode = 0);

// What a key types under the keyboard layout in use: the character without
// and with Shift (0 for none or unknown).
struct KeyCaps {
    char32_t plain = 0;
    char32_t shifted = 0;
};
// The keyboard layout in use, asked by scan code. An empty function: the
// platform cannot tell (then keys keep the names they were chosen with).
using KeyboardLayout = std::function<KeyCaps(std::uint32_t scanCode)>;

// The name of a key under `layout`, as its cap shows it: the digit it types
// with or without Shift (the top row of a French keyboard is named 1, 2, 3),
// else the character it types without Shift (a letter in capitals), else
// with Shift. A keypad key is named by its digit ("1 (pavé)", even when it
// was chosen with Num Lock off); a key chosen without a scan code, or one
// the layout does not know keeps its name.
std::string layoutLabel(const KeyBinding& key, const KeyboardLayout& layout);
// `map` with every key named as under `layout`.
KeyMap withLayoutLabels(KeyMap map, const KeyboardLayout& layout);

// A binding as kept in the settings file ("10 38 1": scan code, character
// code, name) and back; nullopt for a damaged value.
std::string bindingToText(const KeyBinding& key);
std::optional<KeyBinding> bindingFromText(const std::string& text);
// A whole map from its nine kept values (player by player); nullopt when one
// is damaged or two answers share a key.
std::optional<KeyMap> keyMapFromTexts(const std::array<std::string, 9>& texts);

// What the players answer with in a game: the keys, and the name of the
// controller each player holds (empty for none).
struct PlayerInputs {
    KeyMap keys = defaultKeyMap();
    std::array<std::string, 3> controllerNames;
};

// How a player answers, for the welcome and keys messages: empty for the
// standard keys and no controller (the messages keep their own words),
// else "les touches A, Z, E du clavier", "la manette « X » ou les touches
// 1, 2, 3 du clavier".
std::string inputPhrase(const KeyMap& map, int slot, const std::string& controllerName);

// The tips of the players' keys, one a player ("Le joueur 2 répond avec les
// touches I, O et P du clavier."), with the keys' names of `map`.
std::vector<std::string> keyTips(const KeyMap& map);

}  // namespace vornel
