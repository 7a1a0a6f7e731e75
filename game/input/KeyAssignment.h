#pragma once
// The rules of the "Touches et manettes" window: each player's three keys,
// changed by choosing a box and pressing the new key; a controller given to
// a player by pressing one of its buttons; "Par défaut"; and a test area
// that lights the player and answer of every key or button pressed.

#include <array>
#include <string>

#include "AnswerKeys.h"
#include "ControllerAssignments.h"
#include "InputSettings.h"

namespace vornel {

inline constexpr const char* kKeysDialogTitle = "Touches et manettes";
inline constexpr const char* kPressKeyText = "Appuyez sur une touche…";
inline constexpr const char* kPressButtonText = "Appuyez sur un de ses boutons…";
inline constexpr const char* kNoControllerPluggedText = "Aucune manette branchée";
inline constexpr const char* kNoControllerText = "Aucune manette";

class KeyAssignment {
public:
    // `names`: the players' names (an empty one: "Joueur 1"…); `layout`: the
    // keyboard layout in use, which names the keys (see layoutLabel).
    explicit KeyAssignment(const InputSettings& settings, const std::array<std::string, 3>& names = {},
                           KeyboardLayout layout = {});

    // The box of player `slot`'s answer `value` waits for a key.
    void chooseKey(int slot, int value);
    // Player `slot` waits for a button of the controller to be theirs.
    void chooseController(int slot);
    void releaseController(int slot);
    void defaults();
    // Stops waiting for a key or a button.
    void cancel();
    // Whether a key box or a player's controller waits.
    bool waiting() const { return m_keySlot >= 0 || m_controllerSlot >= 0; }

    // A key pressed in the window. While a box waits, the key becomes its
    // key or is refused: the message to show, empty when accepted. The
    // box stops waiting either way. Otherwise the key is tried in the test
    // area. `label` names the key ("A", "1 (pavé)").
    std::string keyPressed(const KeyPress& press, const std::string& label);
    void controllerEvent(const ControllerEvent& e);

    // What the window shows. A player waiting for a controller while none
    // is plugged in reads "Aucune manette branchée" (and goes on waiting: a
    // controller plugged in then can be chosen).
    std::string playerName(int slot) const;
    std::string keyText(int slot, int value) const;
    std::string controllerText(int slot) const;
    bool waitingForKey(int slot, int value) const { return m_keySlot == slot && m_keyValue == value; }
    bool waitingForController(int slot) const { return m_controllerSlot == slot; }
    bool waitingForKey() const { return m_keySlot >= 0; }
    // The test area: the answer lit last (slot -1: none) and what lit it.
    AnswerKey lit() const { return m_lit; }
    const std::string& litText() const { return m_litText; }

    InputSettings settings() const;

private:
    void light(AnswerKey a, const std::string& by);

    KeyboardLayout m_layout;
    KeyMap m_keys;
    std::array<std::string, 3> m_names;
    ControllerAssignments m_controllers;
    int m_keySlot = -1, m_keyValue = 0;
    int m_controllerSlot = -1;
    AnswerKey m_lit;
    std::string m_litText;
};

}  // namespace vornel
