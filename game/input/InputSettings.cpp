#include "InputSettings.h"

#include "IniFile.h"

namespace vornel {
namespace {
constexpr const char* kKeysSection = "touches";
constexpr const char* kControllersSection = "manettes";

std::string keyName(int slot, int value) {
    return "joueur" + std::to_string(slot + 1) + "_" + std::to_string(value);
}
std::string controllerName(int slot) { return "joueur" + std::to_string(slot + 1); }
}  // namespace

InputSettings readInputSettings(const std::filesystem::path& file) {
    InputSettings s;
    const auto keys = readIniSection(file, kKeysSection);
    std::array<std::string, 9> texts;
    bool complete = true;
    for (int i = 0; i < 9; ++i) {
        const auto it = keys.find(keyName(i / 3, i % 3 + 1));
        if (it == keys.end())
            complete = false;
        else
            texts[static_cast<std::size_t>(i)] = it->second;
    }
    if (complete)
        if (const auto map = keyMapFromTexts(texts)) s.keys = *map;
    const auto controllers = readIniSection(file, kControllersSection);
    for (int slot = 0; slot < 3; ++slot) {
        const auto it = controllers.find(controllerName(slot));
        if (it != controllers.end())
            s.controllers[static_cast<std::size_t>(slot)] = choiceFromText(it->second);
    }
    return s;
}

bool writeInputSettings(const InputSettings& settings, const std::filesystem::path& file) {
    std::vector<std::pair<std::string, std::string>> keys, controllers;
    for (int i = 0; i < 9; ++i)
        keys.emplace_back(
            keyName(i / 3, i % 3 + 1),
            bindingToText(
                settings.keys.keys[static_cast<std::size_t>(i / 3)][static_cast<std::size_t>(i % 3)]));
    for (int slot = 0; slot < 3; ++slot) {
        const auto& c = settings.controllers[static_cast<std::size_t>(slot)];
        controllers.emplace_back(controllerName(slot), c ? choiceToText(*c) : std::string());
    }
    return writeIniValues(file, kKeysSection, keys) && writeIniValues(file, kControllersSection, controllers);
}

}  // namespace vornel
