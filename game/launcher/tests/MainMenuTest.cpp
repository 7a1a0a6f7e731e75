#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LauncherFixture.h"
#include "Text.h"

namespace fs = std::filesystem;
using namespace vornel;
using namespace vornel::test;

namespace {

std::vector<std::string> comboTexts(const MainMenuControls& c) {
    std::vector<std::string> t;
    for (const auto& e : c.comboThemes) t.push_back(e.text);
    return t;
}

class MainMenuTest : public LauncherTest {};

TEST_F(MainMenuTest, loadShowsTheStoreTheBankAndStartsTheMusic) {
    options.welcomeText = "  Le quiz du lycée  ";
    options.bestName[0] = "ALICE";
    options.bestScore[0] = 85;
    options.noTips = 0;
    start({0, 0, 2, 8, 1});
    EXPECT_EQ(view.layouts, 1);
    EXPECT_EQ(setup.bankName, "BASE.QZB");
    EXPECT_EQ(values.defaultBankCopy, "BASE.QZB");
    EXPECT_EQ(mc().label6, "Le quiz du lycée");
    EXPECT_EQ(oc().text1, "Le quiz du lycée");
    EXPECT_EQ(mc().labelNom[0], "ALICE     ");
    EXPECT_EQ(mc().labelScore[0], "85\u00A0%");
    // A place nobody took shows nothing.
    EXPECT_EQ(trimSpaces(mc().labelNom[1]), "");
    EXPECT_EQ(mc().labelScore[1], "");
    EXPECT_EQ(music.commands, (std::vector<std::string>{"file:twinp.mid", "open", "play"}));
    EXPECT_EQ(view.tips, 1);
    EXPECT_EQ(setup.questionCount, 50);
    EXPECT_EQ(setup.playerCount, 1);
    EXPECT_EQ(mc().optNbQuestion, 1);
    EXPECT_EQ(mc().comboIndex, 0);
    EXPECT_EQ(view.scrollRestarts, 1);
    // The counts, shown in the options window.
    EXPECT_EQ(values.bankSize, 5);
    EXPECT_EQ(values.themeCounts, (std::array<std::int64_t, 9>{2, 1, 1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(oc().labelTheme[0], "2");
    EXPECT_EQ(oc().labelTheme[3], "0");
    EXPECT_EQ(oc().labelTotal, "5");
}

TEST_F(MainMenuTest, musicOffAndTipsOffStartNeither) {
    options.noMusic = true;
    options.noTips = 1;
    start();
    EXPECT_TRUE(music.commands.empty());
    EXPECT_EQ(view.tips, 0);
    EXPECT_TRUE(setup.musicOff);
}

struct CatalogueCase {
    std::vector<std::string> names;
    std::vector<std::string> entries;  // after the two fixed entries
    std::vector<int> carried;          // their theme numbers
    std::vector<int> hiddenBoxes;
};

void PrintTo(const CatalogueCase& c, std::ostream* os) { *os << c.names.size() << " names"; }

class ThemeListTest : public LauncherTest, public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(ThemeListTest, listsTheNamedThemesAndHidesTheOthersBoxes) {
    const auto& c = GetParam();
    start(std::vector<int>(10, 0), c.names);
    std::vector<std::string> expected = {"TOUS LES THÈMES", "CHOIX PERSONNALISÉ"};
    expected.insert(expected.end(), c.entries.begin(), c.entries.end());
    EXPECT_EQ(comboTexts(mc()), expected);
    for (std::size_t k = 0; k < c.carried.size(); ++k) EXPECT_EQ(mc().comboThemes[k + 2].theme, c.carried[k]);
    for (int i = 0; i < 9; ++i) {
        const bool hidden = std::find(c.hiddenBoxes.begin(), c.hiddenBoxes.end(), i) != c.hiddenBoxes.end();
        EXPECT_EQ(oc().checkThemes[i].visible, !hidden) << "box " << i;
    }
    // The options button puts the names on the boxes.
    menu->openOptions();
    for (std::size_t k = 0; k < c.carried.size(); ++k)
        EXPECT_EQ(oc().checkThemes[c.carried[k]].caption, c.entries[k]);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogues, ThemeListTest,
    ::testing::Values(
        CatalogueCase{{"A", "B", "C", "D", "E", "F"}, {"A", "B", "C", "D", "E", "F"}, {0, 1, 2, 3, 4, 5}, {6, 7, 8}},
        // A gap: theme 3 has no name, theme 4 has one.
        CatalogueCase{{"A", "B", "C", "   ", "E"}, {"A", "B", "C", "E"}, {0, 1, 2, 4}, {3, 5, 6, 7, 8}},
        // No catalogue names at all.
        CatalogueCase{{}, {}, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        // Names are shown trimmed.
        CatalogueCase{{"  Cinéma / T.V.  "}, {"Cinéma / T.V."}, {0}, {1, 2, 3, 4, 5, 6, 7, 8}}));

TEST_F(MainMenuTest, aMissingCatalogueGivesOnlyTheTwoFixedEntries) {
    ASSERT_TRUE(writeOptions(options));
    writeBank("BASE.QZB", {0, 1});
    loadMenu();
    EXPECT_EQ(comboTexts(mc()), (std::vector<std::string>{"TOUS LES THÈMES", "CHOIX PERSONNALISÉ"}));
    EXPECT_TRUE(fs::exists("BASE.prm"));
}

TEST_F(MainMenuTest, withoutAnyDefaultBankTheDeliveredBankIsUsed) {
    options.defaultBank = "";
    start({0, 3, 3});
    EXPECT_EQ(setup.bankName, "BASE.QZB");
    EXPECT_EQ(values.defaultBankCopy, "");
    EXPECT_EQ(values.bankSize, 3);
    EXPECT_EQ(mc().comboThemes.size(), 11u);
}

// The stored default bank is 12 characters at most; a name that reaches
// outside the program folder is no default bank, and nothing is created
// where it points.
TEST_F(MainMenuTest, aDefaultBankOutsideTheProgramFolderIsNone) {
    const fs::path outside = fs::path(dir.path()).parent_path();
    for (const char* name : {"/tmp/ABS.QZB", "../UP.QZB", "sub/X.QZB", "..\\W.QZB", ".."}) {
        SCOPED_TRACE(name);
        const bool existed = fs::exists(outside / "UP.QZB") || fs::exists(outside / "UP.prm");
        options.defaultBank = name;
        start({0, 3, 3});
        EXPECT_EQ(setup.bankName, "BASE.QZB");
        EXPECT_EQ(values.defaultBankCopy, "");
        EXPECT_EQ(values.bankSize, 3);
        EXPECT_EQ(fs::exists(outside / "UP.QZB") || fs::exists(outside / "UP.prm"), existed);
        EXPECT_FALSE(fs::exists("sub"));
        setup.bankName.clear();
    }
}

TEST_F(MainMenuTest, aBankChosenEarlierStaysActiveWhenTheMenuReturns) {
    start();
    writeBank("CINEMA.QZB", {1, 1, 1});
    writeThemes("CINEMA.prm", {"Films", "Séries"});
    setup.bankName = "CINEMA.QZB";
    loadMenu();
    EXPECT_EQ(setup.bankName, "CINEMA.QZB");
    EXPECT_EQ(comboTexts(mc()), (std::vector<std::string>{"TOUS LES THÈMES", "CHOIX PERSONNALISÉ", "Films", "Séries"}));
    EXPECT_EQ(values.bankSize, 3);
    EXPECT_EQ(values.themeCounts[1], 3);
}

TEST_F(MainMenuTest, aRecordWithATheme_above8_isCountedInNoTheme) {
    start({0, 9, 255, 8});
    EXPECT_EQ(values.bankSize, 4);
    EXPECT_EQ(values.themeCounts, (std::array<std::int64_t, 9>{1, 0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(MainMenuTest, aMissingBankCountsAsEmpty) {
    options.defaultBank = "AUCUNE.QZB";
    start();
    EXPECT_EQ(setup.bankName, "AUCUNE.QZB");
    EXPECT_EQ(values.bankSize, 0);
    EXPECT_EQ(oc().labelTotal, "0");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MainMenuTest, playerCountShowsAndHidesNameBoxesKeepingTheirText) {
    start();
    menu->choosePlayerCount(2);
    EXPECT_EQ(setup.playerCount, 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(mc().textNomJoueur[i].visible);
    mc().textNomJoueur[1].text = "Bob";
    mc().textNomJoueur[2].text = "Chloé";
    menu->choosePlayerCount(0);
    EXPECT_EQ(setup.playerCount, 1);
    EXPECT_TRUE(mc().textNomJoueur[0].visible);
    EXPECT_FALSE(mc().textNomJoueur[1].visible);
    EXPECT_FALSE(mc().textNomJoueur[2].visible);
    EXPECT_EQ(mc().textNomJoueur[2].text, "Chloé");
}

TEST_F(MainMenuTest, questionCountOptionsAndTheCustomBar) {
    start();
    const int expected[] = {20, 50, 100};
    for (int k = 0; k < 3; ++k) {
        menu->chooseQuestionCount(k);
        EXPECT_EQ(setup.questionCount, expected[k]);
        EXPECT_FALSE(mc().persoEnabled);
    }
    // Right after the load the custom count is 10.
    menu->chooseQuestionCount(3);
    EXPECT_EQ(setup.questionCount, 10);
    EXPECT_TRUE(mc().persoEnabled);
    // One small step of the bar.
    menu->setCustomQuestionCount(10 + kCustomSmallStep);
    EXPECT_EQ(mc().textNBquestPERSO, "15");
    EXPECT_EQ(setup.questionCount, 15);
    // Another option, then back to the custom one: the bar's last value.
    menu->chooseQuestionCount(0);
    menu->chooseQuestionCount(3);
    EXPECT_EQ(setup.questionCount, 15);
}

TEST_F(MainMenuTest, bettingToggleChangesCaptionAndWeight) {
    start();
    menu->bettingToggled();
    EXPECT_TRUE(setup.betMode);
    EXPECT_EQ(mc().checkPariCaption, "Mode PARI Activé");
    EXPECT_TRUE(mc().checkPariBold);
    menu->bettingToggled();
    EXPECT_FALSE(setup.betMode);
    EXPECT_EQ(mc().checkPariCaption, "Mode PARI Désactivé");
    EXPECT_FALSE(mc().checkPariBold);
}

// The players' choices stay for the next game and the next run: a new
// menu (after a game, or at the next start) comes back as it was left.
TEST_F(MainMenuTest, choicesStayAcrossGamesAndRestarts) {
    start();
    menu->choosePlayerCount(2);
    menu->chooseQuestionCount(3);
    menu->setCustomQuestionCount(40);
    menu->bettingToggled();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 0) menu->resetFromStoredOptions();  // loaded again in the same run
        else start();                                    // the next run: a new menu
        EXPECT_EQ(setup.playerCount, 3);
        EXPECT_EQ(mc().optionNbJoueurs, 2);
        EXPECT_TRUE(mc().textNomJoueur[2].visible);
        EXPECT_EQ(setup.questionCount, 40);
        EXPECT_EQ(mc().optNbQuestion, 3);
        EXPECT_TRUE(mc().persoEnabled);
        EXPECT_EQ(mc().textNBquestPERSO, "40");
        EXPECT_TRUE(setup.betMode);
        EXPECT_TRUE(mc().checkPari);
        EXPECT_EQ(mc().checkPariCaption, "Mode PARI Activé");
    }
}

TEST_F(MainMenuTest, nameBoxesAreRefilledFromTheLastGame) {
    setup.playerNames = {"ALICE     ", "BOB       ", "CHLOÉ     "};
    start();
    EXPECT_EQ(mc().textNomJoueur[0].text, "ALICE");
    EXPECT_EQ(mc().textNomJoueur[2].text, "CHLOÉ");
    EXPECT_FALSE(mc().textNomJoueur[2].visible);
}

TEST_F(MainMenuTest, storedOptionsReachTheOptionsWindowAndTheGame) {
    options.themeChosen = {true, false, true, false, false, false, false, false, true};
    options.noSound = true;
    options.timeMode = 0;
    options.noTips = 1;
    options.password = "abc";
    start();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(oc().checkThemes[i].ticked, options.themeChosen[i]);
    EXPECT_EQ(oc().optionAffTexte, 0);
    EXPECT_TRUE(oc().checkAmbiance[0]);
    EXPECT_TRUE(oc().checkMessage);
    EXPECT_TRUE(setup.soundOff);
    EXPECT_TRUE(setup.noTimeLimit);
    EXPECT_FLOAT_EQ(setup.speedFactor, 1.0f);  // the typing keeps its own pace
    EXPECT_EQ(trimSpaces(values.passwordCopy), "abc");
}

// The options button and its lock.

TEST_F(MainMenuTest, withoutPasswordOptionsOpenAtOnce) {
    start();
    menu->openOptions();
    EXPECT_EQ(view.optionsShown, 1);
    EXPECT_FALSE(mc().enabled);
    EXPECT_FALSE(mc().textPasseVisible);
    EXPECT_EQ(sound.files(), (std::vector<std::string>{"ding.wav"}));
    EXPECT_FALSE(sound.calls[0].wait);
}

TEST_F(MainMenuTest, lockPaths) {
    struct Case {
        const char* typed;
        bool opens;
    };
    const Case cases[] = {
        {"secret", true},    {"  secret  ", true},  // spaces around do not count
        {"SECRET", false},                          // letter case counts
        {"secre", false},    {"pivolune", true},    // the master password
        {"Pivolune", false},
    };
    options.password = "secret";
    // An earlier version's plain master password.
    std::ofstream("vornelgame.ini") << "masterPassword=pivolune\n";
    start();
    // The first click only shows the box: nothing typed, nothing judged.
    menu->openOptions();
    EXPECT_TRUE(mc().textPasseVisible);
    EXPECT_EQ(view.optionsShown, 0);
    EXPECT_TRUE(dialogs.messages.empty());
    for (const auto& c : cases) {
        view.optionsShown = 0;
        dialogs.messages.clear();
        mc().enabled = true;
        mc().textPasse = c.typed;
        menu->openOptions();
        EXPECT_EQ(view.optionsShown, c.opens ? 1 : 0) << c.typed;
        EXPECT_TRUE(mc().textPasseVisible);
        EXPECT_EQ(mc().textPasse, "");
        if (c.opens) {
            EXPECT_TRUE(dialogs.messages.empty());
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1u) << c.typed;
            EXPECT_EQ(dialogs.messages[0].text, "Mot de passe incorrect\u00A0!");
            EXPECT_EQ(dialogs.messages[0].title, "Vornel");
            EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
        }
    }
}

// Enter in the box, or leaving it, judges what was typed; an empty box is
// left alone (the box is being shown, or the message box just took the focus).
TEST_F(MainMenuTest, thePasswordIsJudgedOnceTyped) {
    options.password = "secret";
    start();
    mc().textPasse = "secret";
    menu->passwordEntered();  // the box is not shown yet
    EXPECT_EQ(view.optionsShown, 0);
    menu->openOptions();
    EXPECT_TRUE(mc().textPasseVisible);
    EXPECT_EQ(mc().textPasse, "");
    EXPECT_TRUE(dialogs.messages.empty());
    menu->passwordEntered();
    mc().textPasse = "   ";
    menu->passwordEntered();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(view.optionsShown, 0);

    mc().textPasse = "secre";
    menu->passwordEntered();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Mot de passe incorrect\u00A0!");
    EXPECT_EQ(mc().textPasse, "");
    menu->passwordEntered();  // the box lost its focus to the message
    EXPECT_EQ(dialogs.messages.size(), 1u);
    mc().textPasse = "secret";
    menu->passwordEntered();
    EXPECT_EQ(view.optionsShown, 1);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(MainMenuTest, theMasterPasswordIsASettingOfTheProgramFolder) {
    options.password = "secret";
    start();
    std::ofstream("vornelgame.ini") << "[options]\nmasterPassword = cle2024\n";
    mc().textPasse = "pivolune";
    menu->openOptions();
    EXPECT_EQ(view.optionsShown, 0);
    mc().textPasse = "cle2024";
    menu->openOptions();
    EXPECT_EQ(view.optionsShown, 1);
}

TEST_F(MainMenuTest, soundOffSilencesTheLock) {
    options.noSound = true;
    start();
    menu->openOptions();
    EXPECT_TRUE(sound.calls.empty());
}

TEST_F(MainMenuTest, theOptionsButtonRefreshesNamesAndCounts) {
    start({0, 1});
    writeBank("BASE.QZB", {0, 1, 1, 1});
    menu->openOptions();
    EXPECT_EQ(oc().labelTotal, "4");
    EXPECT_EQ(oc().labelTheme[1], "3");
    EXPECT_EQ(oc().checkThemes[0].caption, "Littérature");
}

// The bank chooser of the options window, played through the main menu.

TEST_F(MainMenuTest, choosingABankShowsItsThemesAndCounts) {
    start();
    writeBank("CINEMA.QZB", {0, 0, 1});
    writeThemes("CINEMA.prm", {"Films", "Acteurs"});
    menu->openOptions();
    EXPECT_TRUE(optionsLogic.openChosen("CINEMA.QZB"));
    EXPECT_EQ(setup.bankName, "CINEMA.QZB");
    EXPECT_EQ(oc().label5, "CINEMA.QZB");
    EXPECT_TRUE(oc().checkFileActif);
    EXPECT_EQ(comboTexts(mc()), (std::vector<std::string>{"TOUS LES THÈMES", "CHOIX PERSONNALISÉ", "Films", "Acteurs"}));
    EXPECT_EQ(oc().checkThemes[1].caption, "Acteurs");
    EXPECT_FALSE(oc().checkThemes[2].visible);
    EXPECT_EQ(oc().labelTotal, "3");
    // The main menu stays disabled while the options window is open.
    EXPECT_FALSE(mc().enabled);
}

// Changing the bank keeps the players' setup and the options being edited;
// each bank keeps its own personal selection of themes, and no tip pops up.
TEST_F(MainMenuTest, choosingABankKeepsTheSetup) {
    start();
    const int tipsAtStart = view.tips;
    menu->choosePlayerCount(2);
    menu->chooseQuestionCount(0);
    menu->bettingToggled();
    menu->openOptions();
    oc().optionAffTexte = 0;
    optionsLogic.chooseTimeMode(0);
    oc().checkThemes[3].ticked = false;  // BASE's selection
    const auto baseTicks = oc().checkThemes;
    writeBank("CINEMA.QZB", {0, 0, 1});
    writeThemes("CINEMA.prm", {"Films", "Acteurs"});
    ASSERT_TRUE(optionsLogic.openChosen("CINEMA.QZB"));
    EXPECT_EQ(setup.playerCount, 3);
    EXPECT_EQ(setup.questionCount, 20);
    EXPECT_TRUE(setup.betMode);
    EXPECT_EQ(oc().optionAffTexte, 0);
    EXPECT_TRUE(setup.noTimeLimit);
    EXPECT_TRUE(oc().checkThemes[1].ticked);  // a new bank takes every theme
    EXPECT_TRUE(oc().checkThemes[3].ticked);
    oc().checkThemes[0].ticked = false;  // CINEMA's selection
    ASSERT_TRUE(optionsLogic.openChosen("BASE.QZB"));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(oc().checkThemes[i].ticked, baseTicks[i].ticked) << i;
    ASSERT_TRUE(optionsLogic.openChosen("CINEMA.QZB"));
    EXPECT_FALSE(oc().checkThemes[0].ticked);
    EXPECT_EQ(view.tips, tipsAtStart);
    // The bank chosen is the one of the next run.
    optionsLogic.saveAndClose();
    setup.bankName.clear();
    start();
    EXPECT_EQ(setup.bankName, "CINEMA.QZB");
}

TEST(BankCaption, namesTheBankAndCountsItsQuestions) {
    const std::string nbsp = "\u00A0";
    const struct {
        const char* file;
        std::int64_t questions;
        std::string caption;
    } cases[] = {
        {"CINEMA.QZB", 450, "Banque" + nbsp + ": CINEMA \u2014 450 questions"},
        {"  INFORMAT.QZB  ", 1, "Banque" + nbsp + ": INFORMAT \u2014 1 question"},
        {"Vide.qzb", 0, "Banque" + nbsp + ": Vide \u2014 aucune question"},
        {"Histoire 4e.QZB", 2, "Banque" + nbsp + ": Histoire 4e \u2014 2 questions"},
        {"banques/Géo.v2.QZB", 999, "Banque" + nbsp + ": Géo.v2 \u2014 999 questions"},
        {"GRANDE.QZB", 1200, "Banque" + nbsp + ": GRANDE \u2014 1" + nbsp + "200 questions"},
        {"ENORME.QZB", 1234567,
         "Banque" + nbsp + ": ENORME \u2014 1" + nbsp + "234" + nbsp + "567 questions"},
    };
    for (const auto& c : cases) EXPECT_EQ(bankCaption(c.file, c.questions), c.caption) << c.file;
}

// The menu says which bank is in use at load, after a bank change in the
// options, and when it comes back after a game.
TEST_F(MainMenuTest, theMenuShowsTheBankInUse) {
    start({0, 0, 1});
    EXPECT_EQ(mc().labelBanque, bankCaption("BASE.QZB", 3));
    writeBank("CINEMA.QZB", {0});
    writeThemes("CINEMA.prm", {"Films"});
    menu->openOptions();
    ASSERT_TRUE(optionsLogic.openChosen("CINEMA.QZB"));
    EXPECT_EQ(mc().labelBanque, bankCaption("CINEMA.QZB", 1));
    optionsLogic.saveAndClose();
    writeBank("CINEMA.QZB", {0, 1});  // edited meanwhile
    loadMenu();
    EXPECT_EQ(mc().labelBanque, bankCaption("CINEMA.QZB", 2));
}

TEST_F(MainMenuTest, aBankThatCannotBeOpenedIsReported) {
    start();
    fs::create_directory("DOSSIER.QZB");
    menu->openOptions();
    EXPECT_FALSE(optionsLogic.openChosen("DOSSIER.QZB"));
    EXPECT_EQ(values.bankSize, 0);
}

TEST_F(MainMenuTest, returningFromTheOptionsEnablesTheMenuAndKeepsThePasswordBox) {
    start();
    menu->openOptions();
    oc().textPasse1 = "abc";
    oc().textPasse2 = "abc";
    oc().text1 = "Salut";
    optionsLogic.saveAndClose();
    EXPECT_TRUE(mc().enabled);
    EXPECT_TRUE(mc().textPasseVisible);
    EXPECT_EQ(mc().label6, "Salut");
    EXPECT_FALSE(optionsLogic.loaded());
    // The next click asks for the password.
    menu->openOptions();
    EXPECT_EQ(view.optionsShown, 1);
    mc().textPasse = "abc";
    menu->openOptions();
    EXPECT_EQ(view.optionsShown, 2);
    EXPECT_TRUE(optionsLogic.loaded());
}

TEST_F(MainMenuTest, theEditorButtonFollowsTheOptionsBox) {
    start();
    menu->openOptions();
    oc().checkEDIT = true;
    optionsLogic.editorButtonOptionToggled();
    EXPECT_TRUE(mc().commandEditVisible);
    oc().checkEDIT = false;
    optionsLogic.editorButtonOptionToggled();
    EXPECT_FALSE(mc().commandEditVisible);
}

}  // namespace
