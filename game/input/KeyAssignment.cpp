#include "KeyAssignment.h"

#include <utility>

namespace vornel {

KeyAssignment::KeyAssignment(const InputSettings& settings, const std::array<std::string, 3>& names,
                             KeyboardLayout layout)
    : m_layout(std::move(layout)),
      m_keys(withLayoutLabels(settings.keys, m_layout)),
      m_names(names),
      m_controllers(settings.controllers) {}

std::string KeyAssignment::playerName(int slot) const {
    if (slot < 0 || slot > 2) return {};
    const std::string& name = m_names[static_cast<std::size_t>(slot)];
    return name.empty() ? "Joueur " + std::to_string(slot + 1) : name;
}

void KeyAssignment::chooseKey(int slot, int value) {
    m_controllerSlot = -1;
    m_keySlot = slot;
    m_keyValue = value;
}

void KeyAssignment::chooseController(int slot) {
    m_keySlot = -1;
    m_controllerSlot = m_controllerSlot == slot ? -1 : slot;  // a second click gives up
}

void KeyAssignment::releaseController(int slot) {
    if (m_controllerSlot == slot) m_controllerSlot = -1;
    m_controllers.release(slot);
}

void KeyAssignment::defaults() {
    m_keys = withLayoutLabels(defaultKeyMap(), m_layout);
    m_keySlot = -1;
}

void KeyAssignment::cancel() {
    m_keySlot = -1;
    m_controllerSlot = -1;
}

std::string KeyAssignment::keyPressed(const KeyPress& press, const std::string& label) {
    if (m_keySlot >= 0) {
        const int slot = m_keySlot, value = m_keyValue;
        m_keySlot = -1;
        const KeyChange r = changeKey(m_keys, slot, value, KeyBinding{press.scanCode, press.typed, label});
        return r.accepted ? std::string() : r.message;
    }
    const AnswerKey a = answerKey(m_keys, press);
    light(a, "touche " + label);
    return {};
}

void KeyAssignment::controllerEvent(const ControllerEvent& e) {
    if (e.kind == ControllerEvent::Kind::Button && m_controllerSlot >= 0) {
        m_controllers.assign(m_controllerSlot, e);
        m_controllerSlot = -1;
        return;
    }
    const ControllerAnswer a = m_controllers.handle(e);
    if (e.kind == ControllerEvent::Kind::Button) {
        std::string name = m_controllers.deviceName(e.device);
        if (name.empty()) name = e.name.empty() ? std::string("manette") : e.name;
        light({a.slot, a.value}, name + ", bouton " + std::to_string(e.button));
    }
}

void KeyAssignment::light(AnswerKey a, const std::string& by) {
    m_lit = a;
    m_litText = a.slot < 0 ? by + "\u00A0: aucune réponse"
                           : playerName(a.slot) + ", réponse " + std::to_string(a.value) + " (" + by + ")";
}

std::string KeyAssignment::keyText(int slot, int value) const {
    if (waitingForKey(slot, value)) return kPressKeyText;
    return m_keys.keys[static_cast<std::size_t>(slot)][static_cast<std::size_t>(value - 1)].label;
}

std::string KeyAssignment::controllerText(int slot) const {
    if (waitingForController(slot))
        return m_controllers.pluggedCount() == 0 ? kNoControllerPluggedText : kPressButtonText;
    const auto& choice = m_controllers.choices()[static_cast<std::size_t>(slot)];
    if (!choice) return kNoControllerText;
    return m_controllers.device(slot) >= 0 ? choice->name : choice->name + " (débranchée)";
}

InputSettings KeyAssignment::settings() const { return {m_keys, m_controllers.choices()}; }

}  // namespace vornel
