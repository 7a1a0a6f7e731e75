#pragma once
// Which controller each player holds. A player's choice is kept by the kind
// of device (its GUID) and name; while the game runs, each choice is bound
// to a device plugged in. A device belongs to one player at a time.
// Unplugging a device unbinds it (the player keeps the keyboard keys);
// plugging in a device of a kind a player chose binds it again.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Controllers.h"

namespace vornel {

struct ControllerChoice {
    std::string guid;
    std::string name;
    std::array<int, 3> buttons{0, 1, 2};  // the buttons of answers 1, 2, 3
    bool operator==(const ControllerChoice&) const = default;
};

// What a button press means.
struct ControllerAnswer {
    int slot = -1;  // -1: a button of no player, or not an answer button
    int value = 0;
};

class ControllerAssignments {
public:
    using Choices = std::array<std::optional<ControllerChoice>, 3>;

    explicit ControllerAssignments(Choices choices = {});

    const Choices& choices() const { return m_choices; }
    // The device player `slot` holds now, -1 for none.
    int device(int slot) const { return m_bound[static_cast<std::size_t>(slot)]; }
    // The name of the controller player `slot` holds now, empty for none.
    std::string heldName(int slot) const;
    // The name of a device plugged in, empty when unknown.
    std::string deviceName(int device) const;
    // The player holding `device`, -1 for none.
    int holder(int device) const;
    // How many devices are plugged in.
    std::size_t pluggedCount() const { return m_plugged.size(); }

    // Follows plugging and unplugging; for a button, says what it answers.
    ControllerAnswer handle(const ControllerEvent& e);
    // Gives the device of `e` (any of its events) to player `slot`, taking it
    // from another player who held it; standard buttons.
    void assign(int slot, const ControllerEvent& e);
    void release(int slot);

private:
    struct Plugged {
        int device;
        std::string guid, name;
    };
    void bindFree(const Plugged& p);

    Choices m_choices;
    std::array<int, 3> m_bound{-1, -1, -1};
    std::vector<Plugged> m_plugged;
};

// A choice as kept in the settings file ("GUID;0 1 2;Name") and back;
// nullopt for an empty or damaged value.
std::string choiceToText(const ControllerChoice& c);
std::optional<ControllerChoice> choiceFromText(const std::string& text);

}  // namespace vornel
