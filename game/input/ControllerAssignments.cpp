#include "ControllerAssignments.h"

#include <algorithm>
#include <sstream>

#include "Text.h"

namespace vornel {

ControllerAssignments::ControllerAssignments(Choices choices) : m_choices(std::move(choices)) {}

std::string ControllerAssignments::heldName(int slot) const {
    const int d = device(slot);
    return d < 0 ? std::string() : deviceName(d);
}

std::string ControllerAssignments::deviceName(int device) const {
    for (const Plugged& p : m_plugged)
        if (p.device == device) return p.name;
    return {};
}

int ControllerAssignments::holder(int device) const {
    for (int s = 0; s < 3; ++s)
        if (device >= 0 && m_bound[static_cast<std::size_t>(s)] == device) return s;
    return -1;
}

void ControllerAssignments::bindFree(const Plugged& p) {
    if (holder(p.device) >= 0) return;
    for (std::size_t s = 0; s < 3; ++s)
        if (m_bound[s] < 0 && m_choices[s] && m_choices[s]->guid == p.guid) {
            m_bound[s] = p.device;
            return;
        }
}

ControllerAnswer ControllerAssignments::handle(const ControllerEvent& e) {
    switch (e.kind) {
        case ControllerEvent::Kind::Added: {
            const bool known = std::any_of(m_plugged.begin(), m_plugged.end(),
                                           [&](const Plugged& p) { return p.device == e.device; });
            if (!known) m_plugged.push_back({e.device, e.guid, e.name});
            bindFree({e.device, e.guid, e.name});
            return {};
        }
        case ControllerEvent::Kind::Removed: {
            for (int& b : m_bound)
                if (b == e.device) b = -1;
            std::erase_if(m_plugged, [&](const Plugged& p) { return p.device == e.device; });
            // Another device of the same kind may take over.
            for (const Plugged& p : m_plugged) bindFree(p);
            return {};
        }
        case ControllerEvent::Kind::Button: {
            const int slot = holder(e.device);
            if (slot < 0) return {};
            const auto& buttons = m_choices[static_cast<std::size_t>(slot)]->buttons;
            for (int v = 0; v < 3; ++v)
                if (buttons[static_cast<std::size_t>(v)] == e.button) return {slot, v + 1};
            return {};
        }
    }
    return {};
}

void ControllerAssignments::assign(int slot, const ControllerEvent& e) {
    if (slot < 0 || slot > 2 || e.device < 0) return;
    const int previous = holder(e.device);
    if (previous >= 0 && previous != slot) release(previous);
    auto it = std::find_if(m_plugged.begin(), m_plugged.end(),
                           [&](const Plugged& p) { return p.device == e.device; });
    if (it == m_plugged.end()) it = m_plugged.insert(m_plugged.end(), {e.device, e.guid, e.name});
    m_choices[static_cast<std::size_t>(slot)] = ControllerChoice{it->guid, it->name, {0, 1, 2}};
    m_bound[static_cast<std::size_t>(slot)] = e.device;
}

void ControllerAssignments::release(int slot) {
    if (slot < 0 || slot > 2) return;
    m_choices[static_cast<std::size_t>(slot)].reset();
    m_bound[static_cast<std::size_t>(slot)] = -1;
}

std::string choiceToText(const ControllerChoice& c) {
    return c.guid + ";" + std::to_string(c.buttons[0]) + " " + std::to_string(c.buttons[1]) + " " +
           std::to_string(c.buttons[2]) + ";" + c.name;
}

std::optional<ControllerChoice> choiceFromText(const std::string& text) {
    const auto a = text.find(';');
    if (a == std::string::npos) return std::nullopt;
    const auto b = text.find(';', a + 1);
    if (b == std::string::npos) return std::nullopt;
    ControllerChoice c;
    c.guid = trimSpaces(text.substr(0, a));
    c.name = trimSpaces(text.substr(b + 1));
    if (c.guid.empty()) return std::nullopt;
    std::istringstream in(text.substr(a + 1, b - a - 1));
    for (int& button : c.buttons)
        if (!(in >> button) || button < 0 || button > 255) return std::nullopt;
    if (c.buttons[0] == c.buttons[1] || c.buttons[0] == c.buttons[2] || c.buttons[1] == c.buttons[2])
        return std::nullopt;
    return c;
}

}  // namespace vornel
