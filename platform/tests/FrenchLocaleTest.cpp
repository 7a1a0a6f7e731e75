// Qt's system locale is French for dates and sizes whatever the user's
// environment; only the variables that must change are changed, and the
// environment is given back once the application is made.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cstdlib>

#include "FrenchLocale.h"
#include "PlatformQt.h"

using vornel::LocaleVariables;
using vornel::VariableChange;

namespace {

const std::string kFr = vornel::kFrenchLocaleName;

using Value = std::optional<std::string>;

// LC_ALL, LC_MESSAGES, LC_TIME, LANG and LANGUAGE, in that order.
LocaleVariables env(Value all, Value messages, Value time, Value lang, Value language = {}) {
    return {all, messages, time, lang, language};
}

std::vector<VariableChange> timeAndMessages() { return {{"LC_TIME", kFr}, {"LC_MESSAGES", kFr}}; }

}  // namespace

TEST(FrenchLocale, onlyWhatIsNotFrenchChanges) {
    struct Case {
        const char* what;
        LocaleVariables variables;
        std::vector<VariableChange> changes;
    };
    const Case cases[] = {
        {"nothing set", env({}, {}, {}, {}), timeAndMessages()},
        {"LANG=C", env({}, {}, {}, "C"), timeAndMessages()},
        {"English LANG", env({}, {}, {}, "en_US.UTF-8"), timeAndMessages()},
        {"French LANG", env({}, {}, {}, "fr_FR.UTF-8"), {}},
        {"Canadian French kept", env({}, {}, {}, "fr_CA.utf8"), {}},
        {"bare fr", env({}, {}, {}, "fr"), {}},
        {"a language starting with fr is not French", env({}, {}, {}, "fur_IT.UTF-8"), timeAndMessages()},
        {"English dates under a French LANG", env({}, {}, "en_GB.UTF-8", "fr_FR.UTF-8"), {{"LC_TIME", kFr}}},
        {"French messages, English LANG", env({}, "fr_BE.UTF-8", {}, "en_US.UTF-8"), {{"LC_TIME", kFr}}},
        {"empty variables count as unset", env("", "", "", "fr_FR.UTF-8", ""), {}},
        {"French LC_ALL", env("fr_FR.UTF-8", {}, {}, "en_US.UTF-8"), {}},
        {"English LANGUAGE first", env({}, {}, {}, "fr_FR.UTF-8", "en_US:en"), {{"LANGUAGE", "fr_FR:en_US:en"}}},
        {"French LANGUAGE first", env({}, {}, {}, "en_US.UTF-8", "fr:en"), timeAndMessages()},
    };
    for (const Case& c : cases) EXPECT_EQ(vornel::frenchLocaleChanges(c.variables), c.changes) << c.what;

    // Another LC_ALL is spread over the categories, so that numbers, sorting
    // and characters stay the user's.
    const auto changes = vornel::frenchLocaleChanges(env("en_US.UTF-8", {}, {}, {}));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front(), (VariableChange{"LC_ALL", std::nullopt}));
    for (const char* category : {"LC_CTYPE", "LC_NUMERIC", "LC_COLLATE", "LC_MONETARY", "LC_MEASUREMENT"})
        EXPECT_NE(std::find(changes.begin(), changes.end(), VariableChange{category, "en_US.UTF-8"}),
                  changes.end())
            << category;
    EXPECT_NE(std::find(changes.begin(), changes.end(), VariableChange{"LC_TIME", kFr}), changes.end());
    EXPECT_NE(std::find(changes.begin(), changes.end(), VariableChange{"LC_MESSAGES", kFr}), changes.end());
    for (const VariableChange& change : changes)
        EXPECT_TRUE(change.name != "LC_ALL" || !change.value) << "LC_ALL is never given a value";
}

TEST(FrenchLocale, theApplicationOfAnEnglishUserShowsFrenchSizesAndDates) {
    setenv("LANG", "en_US.UTF-8", 1);
    setenv("LC_ALL", "en_US.UTF-8", 1);
    setenv("LANGUAGE", "en_US:en", 1);
    unsetenv("LC_TIME");
    unsetenv("LC_MESSAGES");
    unsetenv("LC_NUMERIC");

    static int argc = 1;
    static char name[] = "vorneleditor";
    static char* argv[] = {name, nullptr};
    vornel::GuardedApplication app(argc, argv);

    // Numbers keep the user's own separator (LC_NUMERIC is theirs).
    const QLocale system = QLocale::system();
    EXPECT_EQ(system.formattedDataSize(0), "0 octets");
    EXPECT_EQ(system.formattedDataSize(20480), "20.00 Kio");
    EXPECT_EQ(system.toString(QDateTime(QDate(2026, 12, 13), QTime(10, 5)), QLocale::ShortFormat),
              "13/12/2026 10:05");

    // Programs started from here get the user's environment.
    EXPECT_STREQ(std::getenv("LC_ALL"), "en_US.UTF-8");
    EXPECT_STREQ(std::getenv("LANGUAGE"), "en_US:en");
    EXPECT_EQ(std::getenv("LC_TIME"), nullptr);
    EXPECT_EQ(std::getenv("LC_MESSAGES"), nullptr);
    EXPECT_EQ(std::getenv("LC_NUMERIC"), nullptr);
}
