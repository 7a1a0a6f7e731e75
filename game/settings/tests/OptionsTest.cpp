#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "AnswerTime.h"
#include "Options.h"
#include "Recorders.h"
#include "TempDir.h"
#include "Text.h"

namespace fs = std::filesystem;
using namespace vornel;
using namespace vornel::test;

namespace {

class FakeMenu : public MainMenuLink {
public:
    std::string label6 = "Bienvenue au lycée";
    bool passwordBoxShown = false;
    int passwordBoxChanges = 0;
    bool editorShown = false;
    int banksChosen = 0;
    int returns = 0;
    std::string welcomeCaption() const override { return label6; }
    void setWelcomeCaption(const std::string& text) override { label6 = text; }
    void setPasswordBoxShown(bool shown) override {
        passwordBoxShown = shown;
        ++passwordBoxChanges;
    }
    void setEditorButtonShown(bool shown) override { editorShown = shown; }
    bool bankChosen() override {
        ++banksChosen;
        return true;
    }
    void optionsClosed() override { ++returns; }
};

class OptionsTest : public ::testing::Test {
protected:
    OptionsTest() {
        dir.enter();
        logic.setMainMenu(&menu);
        setup.bankName = "BASE.QZB";
        values.defaultBankCopy = "BASE.QZB";
    }
    void store(std::uint8_t timeMode, int delay) {
        GameOptions o;
        o.timeMode = timeMode;
        o.answerDelay = static_cast<std::int16_t>(delay);
        o.password = "abc";
        o.noBonus = true;
        ASSERT_TRUE(writeOptions(o));
    }
    OptionsControls& c() { return logic.controls(); }

    TempDir dir;
    GameSetup setup;
    GameOptions options;
    LauncherValues values;
    RecordingSound sound;
    RecordingMusic music;
    RecordingBeeper beeper;
    RecordingLauncher launcher;
    RecordingDialogs dialogs;
    ScriptedRandom random;
    Services services{sound, music, beeper, launcher, dialogs, random};
    FakeMenu menu;
    Options logic{setup, options, values, services};
};

TEST_F(OptionsTest, openingWithAnOlderStoresDelay) {
    // No answer time in the settings file: 31 ticks of the stored delay, as
    // before; the typing keeps its normal pace.
    store(1, 30);
    logic.load();
    EXPECT_EQ(c().optionAffTexte, 1);
    EXPECT_EQ(c().answerMs, 930);
    EXPECT_EQ(c().comboVitesse, 1);
    EXPECT_TRUE(c().delayEnabled);
    EXPECT_FALSE(setup.noTimeLimit);
    EXPECT_EQ(setup.answerDelay, 30);
    EXPECT_FLOAT_EQ(setup.speedFactor, 1.0f);
    EXPECT_EQ(c().textPasse1, "abc");
    EXPECT_EQ(c().textPasse2, "abc");
    EXPECT_EQ(c().label5, "BASE.QZB");
    EXPECT_TRUE(c().checkFileActif);
    EXPECT_TRUE(c().checkBonus);
    EXPECT_EQ(c().text1, "Bienvenue au lycée");
    EXPECT_FALSE(c().checkMessage);
    EXPECT_FALSE(c().checkEDIT);
}

TEST_F(OptionsTest, openingWithTheSettingsFile) {
    store(0, 200);
    ASSERT_TRUE(writeTimeSettings({true, 15000, TypingSpeed::Slow}));
    logic.load();
    EXPECT_EQ(c().optionAffTexte, 0);  // the mode is the store's
    EXPECT_TRUE(setup.noTimeLimit);
    EXPECT_FALSE(c().delayEnabled);
    EXPECT_EQ(c().answerMs, 15000);
    EXPECT_EQ(c().comboVitesse, 0);
    EXPECT_FLOAT_EQ(setup.speedFactor, 0.5f);
    EXPECT_EQ(setup.answerDelay, 484);  // 15 s over 31 ticks
}

// The answer time and the typing speed are set apart: neither moves the
// other, in either time mode.
TEST_F(OptionsTest, answerTimeAndTypingSpeedAreIndependent) {
    store(0, 60);
    logic.load();
    logic.chooseTimeMode(1);
    EXPECT_FALSE(setup.noTimeLimit);
    EXPECT_TRUE(c().delayEnabled);
    logic.answerTimeChanged(20000);
    EXPECT_EQ(setup.answerDelay, 645);
    EXPECT_FLOAT_EQ(setup.speedFactor, 1.0f);
    logic.typingSpeedChanged(2);
    EXPECT_EQ(setup.answerDelay, 645);
    EXPECT_FLOAT_EQ(setup.speedFactor, 2.0f);
    logic.answerTimeChanged(100);  // below the shortest time
    EXPECT_EQ(c().answerMs, kAnswerTimeMin);
    EXPECT_EQ(setup.answerDelay, 10);
    logic.chooseTimeMode(0);
    EXPECT_TRUE(setup.noTimeLimit);
    EXPECT_FLOAT_EQ(setup.speedFactor, 2.0f);
    EXPECT_FALSE(c().delayEnabled);
    // The time typed is kept for the way back.
    logic.answerTimeChanged(30000);
    logic.chooseTimeMode(1);
    EXPECT_EQ(setup.answerDelay, 968);
}

TEST_F(OptionsTest, soundAndMusicBoxesActAtOnce) {
    store(1, 60);
    logic.load();
    c().checkAmbiance[0] = true;
    logic.soundOptionToggled(0);
    EXPECT_TRUE(setup.soundOff);
    c().checkAmbiance[1] = true;
    logic.soundOptionToggled(1);
    EXPECT_TRUE(setup.musicOff);
    // The tune playing is left alone.
    EXPECT_TRUE(music.commands.empty());
}

struct PasswordCase {
    const char* first;
    const char* second;
    const char* message;  // nullptr: none
    const char* kept;     // password afterwards
    int box;              // main menu's password box: 1 shown, 0 hidden, -1 untouched
};

void PrintTo(const PasswordCase& p, std::ostream* os) { *os << '"' << p.first << "\" / \"" << p.second << '"'; }

class PasswordReturnTest : public OptionsTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordReturnTest, returnSetsOrRemovesTheProtection) {
    const auto& p = GetParam();
    store(1, 60);
    logic.load();
    c().textPasse1 = p.first;
    c().textPasse2 = p.second;
    logic.saveAndClose();
    if (p.message) {
        ASSERT_GE(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, p.message);
        EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
    } else {
        EXPECT_TRUE(dialogs.messages.empty());
    }
    EXPECT_EQ(values.passwordCopy, p.kept);
    EXPECT_EQ(trimSpaces(readOptions().password), p.kept);
    if (p.box < 0) {
        EXPECT_EQ(menu.passwordBoxChanges, 0);
    } else {
        EXPECT_EQ(menu.passwordBoxChanges, 1);
        EXPECT_EQ(menu.passwordBoxShown, p.box == 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordReturnTest,
    ::testing::Values(
        // Left as they were: protected again, with the message again.
        PasswordCase{"abc", "abc", "LES OPTIONS SONT MAINTENANT PROTÉGÉES PAR UN MOT DE PASSE\u00A0!", "abc", 1},
        PasswordCase{"abc", "abd",
                     "La saisie du mot de passe a échoué, car les deux mots de passe saisis étaient différents.", "",
                     -1},
        PasswordCase{"", "", nullptr, "", 0},
        PasswordCase{"", "abc", nullptr, "", 0},
        // Spaces only: the message and the box, but no password.
        PasswordCase{"   ", "   ", "LES OPTIONS SONT MAINTENANT PROTÉGÉES PAR UN MOT DE PASSE\u00A0!", "", 1},
        PasswordCase{" xy ", " xy ", "LES OPTIONS SONT MAINTENANT PROTÉGÉES PAR UN MOT DE PASSE\u00A0!", "xy", 1}));

TEST_F(OptionsTest, returnSavesEveryControlAndUnloads) {
    store(1, 60);
    logic.load();
    for (int i = 0; i < 9; ++i) c().checkThemes[i].ticked = i % 2 == 0;
    logic.chooseTimeMode(1);
    logic.answerTimeChanged(25000);
    logic.typingSpeedChanged(2);
    c().checkAmbiance = {true, true};
    c().checkMessage = false;
    c().checkBonus = false;
    c().text1 = "Le quiz de la 3e B";
    c().textPasse1 = c().textPasse2 = "";
    logic.saveAndClose();
    const GameOptions saved = readOptions();
    EXPECT_EQ(saved.themeChosen, (std::array<bool, 9>{true, false, true, false, true, false, true, false, true}));
    // The store keeps the mode and a delay of the same time for older
    // readers; the settings file keeps the time and the speed.
    EXPECT_EQ(saved.timeMode, 1);
    EXPECT_EQ(saved.answerDelay, 806);
    EXPECT_EQ(readTimeSettings(saved), (TimeSettings{true, 25000, TypingSpeed::Fast}));
    EXPECT_TRUE(saved.noSound);
    EXPECT_TRUE(saved.noMusic);
    EXPECT_EQ(saved.noTips, 0);
    EXPECT_FALSE(saved.noBonus);
    EXPECT_EQ(trimSpaces(saved.welcomeText), "Le quiz de la 3e B");
    EXPECT_EQ(trimSpaces(saved.defaultBank), "BASE.QZB");
    EXPECT_EQ(menu.label6, "Le quiz de la 3e B");
    EXPECT_EQ(menu.returns, 1);
    EXPECT_FALSE(logic.loaded());
    // The in-memory value is what was written.
    EXPECT_EQ(options.toBytes(), saved.toBytes());
}

TEST_F(OptionsTest, dingOnReturnUnlessSoundsWereJustSwitchedOff) {
    store(1, 60);
    logic.load();
    logic.saveAndClose();
    EXPECT_EQ(sound.files(), (std::vector<std::string>{"ding.wav"}));
    logic.load();
    c().checkAmbiance[0] = true;
    logic.soundOptionToggled(0);
    logic.saveAndClose();
    EXPECT_EQ(sound.calls.size(), 1u);
}

// The bank in use stays until another is chosen: the store keeps it for
// older readers when its 12 characters can hold the name.
TEST_F(OptionsTest, theBankInUseIsAlwaysKept) {
    store(1, 60);
    setup.bankName = "CINEMA.QZB";
    logic.load();
    EXPECT_TRUE(c().checkFileActif);
    logic.saveAndClose();
    EXPECT_EQ(trimSpaces(readOptions().defaultBank), "CINEMA.QZB");
    EXPECT_EQ(values.defaultBankCopy, "CINEMA.QZB");

    setup.bankName = "questions-2024.qzb";
    logic.load();
    logic.saveAndClose();
    EXPECT_EQ(trimSpaces(readOptions().defaultBank), "CINEMA.QZB");
    for (const auto& m : dialogs.messages) EXPECT_EQ(m.text, options_text::kMsgProtected);  // nothing about the name

    logic.load();
    EXPECT_TRUE(logic.openChosen("  base.qzb"));
    EXPECT_TRUE(c().checkFileActif);
    EXPECT_EQ(c().label5, "  base.qzb");
    EXPECT_EQ(setup.bankName, "  base.qzb");
    EXPECT_EQ(menu.banksChosen, 1);
}

TEST_F(OptionsTest, anUnwritableStoreIsReportedAndTheWindowStillReturns) {
    store(1, 60);
    logic.load();
    fs::remove("options.prm");
    fs::create_directory("options.prm");
    logic.saveAndClose();
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().text, options_text::kMsgCannotSave);
    EXPECT_EQ(menu.returns, 1);
}

TEST_F(OptionsTest, theEditorBoxShowsTheMenusEditorButton) {
    store(1, 60);
    logic.load();
    c().checkEDIT = true;
    logic.editorButtonOptionToggled();
    EXPECT_TRUE(menu.editorShown);
    // Not stored: unticked at the next load.
    logic.saveAndClose();
    logic.load();
    EXPECT_FALSE(c().checkEDIT);
}

// « Effacer les meilleurs scores » asks first, Non by default; Non keeps the
// table, Oui empties it in the store at once, leaving the other stored
// options as they are on disk (the window's own changes wait for the
// return), and the return to the menu keeps it empty.
TEST_F(OptionsTest, clearingTheBestScoresAsksThenEmptiesOnlyTheTable) {
    GameOptions o;
    o.bestName = {"ALICE", "BOB", "CHLOÉ", "", "", ""};
    o.bestScore = {85, 40, 12, 0, 0, 0};
    o.welcomeText = "Au lycée";
    o.timeMode = 1;
    o.answerDelay = 60;
    ASSERT_TRUE(writeOptions(o));
    logic.load();
    c().text1 = "Changé";

    dialogs.answers = {MsgResult::No};
    EXPECT_FALSE(logic.clearBestScores());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Effacer les meilleurs scores");
    EXPECT_EQ(dialogs.messages[0].text, options_text::kMsgClearScores);
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.messages[0].defaultButton, MsgResult::No);
    EXPECT_EQ(readOptions().bestScore, o.bestScore);
    EXPECT_EQ(trimSpaces(readOptions().bestName[2]), "CHLOÉ");

    dialogs.answers = {MsgResult::Yes};
    EXPECT_TRUE(logic.clearBestScores());
    GameOptions emptied = o;
    emptied.bestName.fill("");
    emptied.bestScore.fill(0);
    const GameOptions stored = readOptions();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(trimSpaces(stored.bestName[i]), "") << i;
        EXPECT_EQ(stored.bestScore[i], 0) << i;
    }
    EXPECT_EQ(trimSpaces(stored.welcomeText), "Au lycée");
    EXPECT_EQ(options.bestScore, emptied.bestScore);

    logic.saveAndClose();
    const GameOptions saved = readOptions();
    EXPECT_EQ(saved.bestScore, emptied.bestScore);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(trimSpaces(saved.bestName[i]), "") << i;
    EXPECT_EQ(trimSpaces(saved.welcomeText), "Changé");
}

TEST_F(OptionsTest, aTableThatCannotBeEmptiedOnDiskIsReported) {
    store(1, 60);
    logic.load();
    fs::remove("options.prm");
    fs::create_directory("options.prm");
    EXPECT_FALSE(logic.clearBestScores());
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, options_text::kMsgCannotSave);
}

}  // namespace

namespace {
std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST_F(OptionsTest, classGameValuesAreShownCheckedAndWrittenBack) {
    store(1, 60);
    {
        std::ofstream ini(kGameSettingsFile, std::ios::binary);
        ini << "# pour la classe\n[classe]\nport=9000\njoueursMax=200\ntempsReponse=0\necoute=127.0.0.1\n";
    }
    logic.load();
    EXPECT_EQ(c().textPortClasse, "9000");
    EXPECT_EQ(c().textJoueursMax, "200");
    EXPECT_EQ(c().textTempsClasse, "0");

    // A wrong value is refused with its message: nothing saved, the window stays.
    struct Wrong {
        std::string OptionsControls::*box;
        const char* typed;
        const char* says;
    };
    const Wrong wrongs[] = {
        {&OptionsControls::textPortClasse, "65536", "Le port du jeu en classe doit être"},
        {&OptionsControls::textPortClasse, "80a", "Le port du jeu en classe doit être"},
        {&OptionsControls::textPortClasse, "", "Le port du jeu en classe doit être"},
        {&OptionsControls::textJoueursMax, "0", "Le nombre maximal d'élèves"},
        {&OptionsControls::textJoueursMax, "1001", "Le nombre maximal d'élèves"},
        {&OptionsControls::textTempsClasse, "601", "Le temps de réponse du jeu en classe"},
        {&OptionsControls::textTempsClasse, "-1", "Le temps de réponse du jeu en classe"},
        {&OptionsControls::textTempsClasse, "2,5", "Le temps de réponse du jeu en classe"},
    };
    const std::string before = fileText(kGameSettingsFile);
    for (const Wrong& w : wrongs) {
        SCOPED_TRACE(w.typed);
        const std::string kept = c().*w.box;
        c().*w.box = w.typed;
        const std::size_t shown = dialogs.messages.size();
        logic.saveAndClose();
        ASSERT_EQ(dialogs.messages.size(), shown + 1);
        EXPECT_EQ(dialogs.messages.back().text.rfind(w.says, 0), 0u) << dialogs.messages.back().text;
        EXPECT_EQ(dialogs.messages.back().title, options_text::kCaption);
        EXPECT_TRUE(logic.loaded());
        EXPECT_EQ(menu.returns, 0);
        EXPECT_EQ(fileText(kGameSettingsFile), before);
        c().*w.box = kept;
    }

    // Right values, spaces around them, go back to the same keys; the rest stays.
    c().textPortClasse = " 8081 ";
    c().textJoueursMax = "1000";
    c().textTempsClasse = "45";
    logic.saveAndClose();
    EXPECT_EQ(menu.returns, 1);
    EXPECT_EQ(readClassOptions(), (ClassOptions{8081, 1000, 45, "127.0.0.1"}));
    const std::string after = fileText(kGameSettingsFile);
    EXPECT_NE(after.find("# pour la classe"), std::string::npos);
    EXPECT_NE(after.find("port=8081"), std::string::npos);

    // The bounds themselves are right.
    logic.load();
    c().textPortClasse = "0";  // any free port
    c().textJoueursMax = "1";
    logic.saveAndClose();
    EXPECT_EQ(readClassOptions(), (ClassOptions{0, 1, 45, "127.0.0.1"}));
}

TEST_F(OptionsTest, classGameDefaultsAreNotWrittenUnlessChanged) {
    store(1, 60);
    logic.load();
    EXPECT_EQ(c().textPortClasse, "8080");
    EXPECT_EQ(c().textJoueursMax, "60");
    EXPECT_EQ(c().textTempsClasse, "20");
    logic.saveAndClose();
    EXPECT_EQ(fileText(kGameSettingsFile).find("[classe]"), std::string::npos);
}
