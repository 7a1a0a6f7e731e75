#include <gtest/gtest.h>

#include <filesystem>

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

TEST_F(OptionsTest, openingWithACustomDelay) {
    store(1, 30);
    logic.load();
    EXPECT_EQ(c().optionAffTexte, 1);
    EXPECT_EQ(c().textDelaiRep, "30");
    EXPECT_EQ(c().vscrollDelaiRep, 30);
    EXPECT_TRUE(c().delayEnabled);
    EXPECT_FALSE(setup.noTimeLimit);
    EXPECT_EQ(setup.answerDelay, 30);
    EXPECT_FLOAT_EQ(setup.speedFactor, 2.0f);
    EXPECT_EQ(c().textPasse1, "abc");
    EXPECT_EQ(c().textPasse2, "abc");
    EXPECT_EQ(c().label5, "BASE.QZB");
    EXPECT_TRUE(c().checkFileActif);
    EXPECT_TRUE(c().checkBonus);
    EXPECT_EQ(c().text1, "Bienvenue au lycée");
    EXPECT_FALSE(c().checkMessage);
    EXPECT_FALSE(c().checkEDIT);
}

TEST_F(OptionsTest, openingWithoutTimeLimit) {
    store(0, 200);
    logic.load();
    EXPECT_EQ(c().optionAffTexte, 0);
    EXPECT_TRUE(setup.noTimeLimit);
    EXPECT_FLOAT_EQ(setup.speedFactor, 6.0f);
    EXPECT_FALSE(c().delayEnabled);
    EXPECT_EQ(c().textDelaiRep, "60");
    EXPECT_EQ(setup.answerDelay, 60);
}

TEST_F(OptionsTest, aStoredDelayTheBarCannotHoldIsTakenAs60) {
    for (int stored : {0, 9, -5, 32001}) {
        store(1, stored);
        Options fresh(setup, options, values, services);
        fresh.load();
        EXPECT_EQ(fresh.controls().textDelaiRep, "60") << stored;
        EXPECT_EQ(fresh.controls().vscrollDelaiRep, 60);
        EXPECT_EQ(setup.answerDelay, 60);
        EXPECT_FLOAT_EQ(setup.speedFactor, 1.0f);
    }
    store(1, 32000);
    Options edge(setup, options, values, services);
    edge.load();
    EXPECT_EQ(setup.answerDelay, 32000);
}

TEST_F(OptionsTest, timeOptionsAndTheDelayBarSetTheSpeed) {
    store(0, 60);
    logic.load();
    c().optionAffTexte = 1;
    logic.chooseTimeMode(1);
    EXPECT_FALSE(setup.noTimeLimit);
    EXPECT_EQ(setup.answerDelay, 60);
    EXPECT_FLOAT_EQ(setup.speedFactor, 1.0f);
    EXPECT_TRUE(c().delayEnabled);
    logic.answerDelayChanged(30);
    EXPECT_EQ(c().textDelaiRep, "30");
    EXPECT_EQ(setup.answerDelay, 30);
    EXPECT_FLOAT_EQ(setup.speedFactor, 2.0f);
    logic.answerDelayChanged(90);
    EXPECT_FLOAT_EQ(setup.speedFactor, 60.0f / 90.0f);
    c().optionAffTexte = 0;
    logic.chooseTimeMode(0);
    EXPECT_TRUE(setup.noTimeLimit);
    EXPECT_FLOAT_EQ(setup.speedFactor, 6.0f);
    EXPECT_FALSE(c().delayEnabled);
    // The delay shown is kept for the way back.
    logic.chooseTimeMode(1);
    EXPECT_EQ(setup.answerDelay, 90);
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
    c().optionAffTexte = 1;
    logic.answerDelayChanged(120);
    c().checkAmbiance = {true, true};
    c().checkMessage = false;
    c().checkBonus = false;
    c().text1 = "Le quiz de la 3e B";
    c().textPasse1 = c().textPasse2 = "";
    logic.saveAndClose();
    const GameOptions saved = readOptions();
    EXPECT_EQ(saved.themeChosen, (std::array<bool, 9>{true, false, true, false, true, false, true, false, true}));
    EXPECT_EQ(saved.timeMode, 1);
    EXPECT_EQ(saved.answerDelay, 120);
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

TEST_F(OptionsTest, defaultBankBox) {
    store(1, 60);
    setup.bankName = "CINEMA.QZB";
    logic.load();
    EXPECT_FALSE(c().checkFileActif);
    // Unticked: the stored default stays, the run's copy follows the bank.
    logic.saveAndClose();
    EXPECT_EQ(trimSpaces(readOptions().defaultBank), "");
    EXPECT_EQ(values.defaultBankCopy, "CINEMA.QZB");
    // So the next opening shows it ticked, and the next return stores it.
    logic.load();
    EXPECT_TRUE(c().checkFileActif);
    logic.saveAndClose();
    EXPECT_EQ(trimSpaces(readOptions().defaultBank), "CINEMA.QZB");
}

TEST_F(OptionsTest, aDefaultBankNameTooLongForTheStoreIsRefused) {
    store(1, 60);
    GameOptions o = readOptions();
    o.defaultBank = "BASE.QZB";
    writeOptions(o);
    setup.bankName = "questions-2024.qzb";
    values.defaultBankCopy = setup.bankName;
    logic.load();
    EXPECT_TRUE(c().checkFileActif);
    logic.saveAndClose();
    EXPECT_EQ(trimSpaces(readOptions().defaultBank), "BASE.QZB");
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().text, options_text::kMsgDefaultTooLong);
}

TEST_F(OptionsTest, chosenBankTicksTheDefaultBoxOnlyForTheBankShown) {
    store(1, 60);
    logic.load();
    EXPECT_TRUE(logic.openChosen("  base.qzb"));
    EXPECT_TRUE(c().checkFileActif);
    EXPECT_EQ(c().label5, "  base.qzb");
    EXPECT_EQ(setup.bankName, "  base.qzb");
    EXPECT_TRUE(logic.openChosen("CINEMA.QZB"));
    EXPECT_FALSE(c().checkFileActif);
    EXPECT_EQ(menu.banksChosen, 2);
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

}  // namespace
