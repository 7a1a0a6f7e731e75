#include "FrenchLocale.h"

#include <cstdlib>

namespace vornel {

namespace {

bool isSet(const std::optional<std::string>& value) { return value && !value->empty(); }

// The categories LC_ALL stands for, besides dates and messages.
const char* const kOtherCategories[] = {"LC_CTYPE",       "LC_NUMERIC",       "LC_COLLATE", "LC_MONETARY",
                                        "LC_PAPER",       "LC_NAME",          "LC_ADDRESS", "LC_TELEPHONE",
                                        "LC_MEASUREMENT", "LC_IDENTIFICATION"};

std::optional<std::string> environment(const char* name) {
    if (const char* value = std::getenv(name)) return std::string(value);
    return std::nullopt;
}

}  // namespace

bool isFrenchLocaleName(const std::string& name) {
    return name.compare(0, 2, "fr") == 0 &&
           (name.size() == 2 || name[2] == '_' || name[2] == '.' || name[2] == '@');
}

std::vector<VariableChange> frenchLocaleChanges(const LocaleVariables& v) {
    std::vector<VariableChange> changes;
    if (isSet(v.all)) {
        if (!isFrenchLocaleName(*v.all)) {
            changes.push_back({"LC_ALL", std::nullopt});
            for (const char* category : kOtherCategories) changes.push_back({category, *v.all});
            changes.push_back({"LC_TIME", kFrenchLocaleName});
            changes.push_back({"LC_MESSAGES", kFrenchLocaleName});
        }
    } else {
        const std::string lang = v.lang.value_or("");
        if (!isFrenchLocaleName(isSet(v.time) ? *v.time : lang))
            changes.push_back({"LC_TIME", kFrenchLocaleName});
        if (!isFrenchLocaleName(isSet(v.messages) ? *v.messages : lang))
            changes.push_back({"LC_MESSAGES", kFrenchLocaleName});
    }
    // LANGUAGE, a list of languages for messages, wins over LC_MESSAGES
    // when its first one is another language.
    if (isSet(v.language)) {
        const std::string first = v.language->substr(0, v.language->find(':'));
        if (!first.empty() && !isFrenchLocaleName(first))
            changes.push_back({"LANGUAGE", "fr_FR:" + *v.language});
    }
    return changes;
}

LocaleVariables localeVariablesOfProcess() {
    return {environment("LC_ALL"), environment("LC_MESSAGES"), environment("LC_TIME"), environment("LANG"),
            environment("LANGUAGE")};
}

std::vector<VariableChange> applyVariableChanges(const std::vector<VariableChange>& changes) {
    std::vector<VariableChange> undo;
    for (const VariableChange& change : changes) {
        undo.insert(undo.begin(), {change.name, environment(change.name.c_str())});
        if (change.value)
            setenv(change.name.c_str(), change.value->c_str(), 1);
        else
            unsetenv(change.name.c_str());
    }
    return undo;
}

}  // namespace vornel
