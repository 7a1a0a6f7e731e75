#pragma once
// French dates and sizes in Qt's own windows (the file dialogs' « 2 Kio »,
// « 13/12/2026 ») whatever the user's environment. Qt makes its system
// locale from the environment once, while the application is made:
// LC_ALL, else LC_MESSAGES (units, and LANGUAGE when it names another
// language) or LC_TIME (dates), else LANG. The numbers' category
// (LC_NUMERIC) and LC_ALL are never given a French value.

#include <optional>
#include <string>
#include <vector>

namespace vornel {

struct LocaleVariables {
    std::optional<std::string> all, messages, time, lang, language;
};

// Sets a variable, or unsets it when `value` is empty.
struct VariableChange {
    std::string name;
    std::optional<std::string> value;
    bool operator==(const VariableChange& o) const { return name == o.name && value == o.value; }
};

// The locale name given when the environment is not French.
inline constexpr const char* kFrenchLocaleName = "fr_FR.UTF-8";

// "fr", "fr_FR.UTF-8", "fr_CA@euro"...: a French locale (its language is
// French, whatever the country).
bool isFrenchLocaleName(const std::string& name);

// What to change so that dates and messages read as French: nothing for a
// French environment. An LC_ALL of another language is spread over each
// category, so that only dates and messages change.
std::vector<VariableChange> frenchLocaleChanges(const LocaleVariables& variables);

// The variables of this process.
LocaleVariables localeVariablesOfProcess();
// Makes the changes in this process's environment; gives the changes that
// undo them.
std::vector<VariableChange> applyVariableChanges(const std::vector<VariableChange>& changes);

}  // namespace vornel
