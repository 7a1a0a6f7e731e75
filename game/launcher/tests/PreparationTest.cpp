/*
 * Tests how the working question file is prepared and how the start button uses it.
 * copyEligibleQuestions reads a bank of fixed-size records, writes those whose theme is selected
 * into the working file and returns their count, or -1 when nothing is selected.
 * notEnoughQuestionsText, isResetWord and playerNameFor give the refusal message, the reset check
 * and the stored name form. StartTest drives the main menu through LauncherTest: the question
 * count is checked before the names, a refusal leaves no working file and no game, and the reset
 * word deletes the stored options instead of starting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LauncherFixture.h"
#include "BankFiles.h"
#include "Preparation.h"

namespace fs = std::filesystem;
using namespace vornel;
using namespace vornel::test;

namespace {

using Records = std::vector<std::vector<std::uint8_t>>;

// The records of `bank` at the given positions (from 1), in that order.
Records pick(const Records& bank, const std::vector<int>& positions) {
    // Positions count from 1 as in the theme comment below, so {2, 4, 7} picks bank[1], bank[3]
    // and bank[6].
    Records out;
    for (int p : positions) out.push_back(bank[static_cast<std::size_t>(p - 1)]);
    return out;
}

class CopyTest : public ::testing::Test {
protected:
    CopyTest() {
        // Every test uses relative names such as BASE.QZB and BASE.TMP, which resolve in this
        // folder once it is entered.
        dir.enter();
        // Themes by record: 1:2 2:0 3:1 4:0 5:9 6:2 7:0 8:8
        writeBank("BASE.QZB", {2, 0, 1, 0, 9, 2, 0, 8});
        // Keeps the records as written, so expected outputs are picked from them instead of being
        // rebuilt.
        bank = recordsOf("BASE.QZB");
    }
    TempDir dir;
    Records bank;
};

TEST_F(CopyTest, allThemesCopiesTheWholeBankInOrder) {
    const auto count = copyEligibleQuestions("BASE.QZB", "BASE.TMP", ThemeSelection::all());
    ASSERT_TRUE(count);
    EXPECT_EQ(*count, 8);
    EXPECT_EQ(readAll("BASE.TMP"), readAll("BASE.QZB"));
}

TEST_F(CopyTest, oneThemeCopiesItsQuestionsInBankOrder) {
    // Theme 0 sits on records 2, 4 and 7, which are copied in bank order. Theme 5 has no record,
    // so the count is 0 and the working file exists but is empty.
    EXPECT_EQ(copyEligibleQuestions("BASE.QZB", "BASE.TMP", ThemeSelection::one(0)), 3);
    EXPECT_EQ(recordsOf("BASE.TMP"), pick(bank, {2, 4, 7}));
    EXPECT_EQ(copyEligibleQuestions("BASE.QZB", "BASE.TMP", ThemeSelection::one(5)), 0);
    EXPECT_EQ(fs::file_size("BASE.TMP"), 0u);
}

TEST_F(CopyTest, personalSelectionGoesThemeByThemeInThemeOrder) {
    std::array<bool, 9> chosen{};
    chosen[2] = chosen[0] = true;
    // Themes 0 and 2 are copied theme by theme, not in bank order: theme 0 gives records 2, 4 and
    // 7, then theme 2 gives 1 and 6, five in all.
    EXPECT_EQ(copyEligibleQuestions("BASE.QZB", "BASE.TMP", ThemeSelection::personal(chosen)), 5);
    EXPECT_EQ(recordsOf("BASE.TMP"), pick(bank, {2, 4, 7, 1, 6}));
}

TEST_F(CopyTest, allNineThemesLeaveOutARecordOfNoTheme) {
    std::array<bool, 9> chosen;
    chosen.fill(true);
    // All boxes ticked gives theme 0 (2, 4, 7), theme 1 (3), theme 2 (1, 6) and theme 8 (8), seven
    // records. Record 5 has theme 9, beyond the nine boxes, so it is left out.
    EXPECT_EQ(copyEligibleQuestions("BASE.QZB", "BASE.TMP", ThemeSelection::personal(chosen)), 7);
    EXPECT_EQ(recordsOf("BASE.TMP"), pick(bank, {2, 4, 7, 3, 1, 6, 8}));
}

TEST_F(CopyTest, anOldWorkingFileIsReplacedWhateverItsCase) {
    // A lowercase base.tmp of 5000 bytes is already there. Afterwards exactly one file of either
    // case remains, and it holds only record 3, the single theme-1 record, 803 bytes long.
    std::ofstream("base.tmp") << std::string(5000, 'x');
    EXPECT_EQ(copyEligibleQuestions("BASE.QZB", "BASE.TMP", ThemeSelection::one(1)), 1);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n == "BASE.TMP" || n == "base.tmp"; }), 1);
    EXPECT_EQ(recordsOf(findFileNoCase("BASE.TMP")), pick(bank, {3}));
    EXPECT_EQ(fs::file_size(findFileNoCase("BASE.TMP")), 803u);
}

TEST_F(CopyTest, aPartialTrailingRecordIsNotCopied) {
    // Three extra bytes form an incomplete ninth record, so only the 8 whole records of 803 bytes
    // each are copied.
    std::ofstream("BASE.QZB", std::ios::app | std::ios::binary) << "abc";
    EXPECT_EQ(copyEligibleQuestions("BASE.QZB", "BASE.TMP", ThemeSelection::all()), 8);
    EXPECT_EQ(fs::file_size("BASE.TMP"), 8u * 803u);
}

TEST_F(CopyTest, aMissingBankGivesNoQuestion) {
    // A bank that does not exist counts as zero questions, not as the -1 of an empty selection.
    EXPECT_EQ(copyEligibleQuestions("AUTRE.QZB", "BASE.TMP", ThemeSelection::all()), 0);
}

TEST_F(CopyTest, aBankThatIsTheWorkingFileItselfIsReadWholeFirst) {
    fs::copy_file("BASE.QZB", "BASE.TMP");
    std::array<bool, 9> chosen{};
    chosen[1] = chosen[2] = true;
    // Source and destination are the same file. Themes 1 and 2 still give record 3 then records 1
    // and 6, which needs the whole bank read before the working file is truncated.
    EXPECT_EQ(copyEligibleQuestions("BASE.TMP", "BASE.TMP", ThemeSelection::personal(chosen)), 3);
    EXPECT_EQ(recordsOf("BASE.TMP"), pick(bank, {3, 1, 6}));
    fs::copy_file("BASE.QZB", "BASE.TMP", fs::copy_options::overwrite_existing);
    EXPECT_EQ(copyEligibleQuestions("BASE.TMP", "BASE.TMP", ThemeSelection::all()), 8);
    EXPECT_EQ(readAll("BASE.TMP"), readAll("BASE.QZB"));
}

TEST_F(CopyTest, noSelectionCopiesNothing) {
    // A default-constructed selection chooses nothing and gives -1.
    EXPECT_EQ(copyEligibleQuestions("BASE.QZB", "BASE.TMP", ThemeSelection{}), -1);
}

// The message says what the selection has and what the game asks; none
// and one are written out, a selection of nothing (-1) has none.
TEST(NotEnoughQuestions, messageGivesBothCounts) {
    const std::string head =
        "Il n'y a pas assez de questions dans le fichier avec les options choisies\u00A0: ";
    const struct {
        std::int64_t available;
        int needed;
        const char* tail;
    } cases[] = {
        {-1, 20, "aucune question disponible, la partie en demande 20."},
        {0, 50, "aucune question disponible, la partie en demande 50."},
        {1, 10, "1 question disponible, la partie en demande 10."},
        {2, 10, "2 questions disponibles, la partie en demande 10."},
        {99, 100, "99 questions disponibles, la partie en demande 100."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(notEnoughQuestionsText(c.available, c.needed), head + c.tail) << c.available;
}

TEST(PlayerNames, resetWordAndNameForm) {
    // The reset word is matched after trimming and regardless of case, but it must be exactly that
    // word, with no inner space and no missing letter.
    EXPECT_TRUE(isResetWord("VIDERTOUTS"));
    EXPECT_TRUE(isResetWord("  vidertouts  "));
    EXPECT_TRUE(isResetWord("ViderTouts"));
    EXPECT_FALSE(isResetWord("VIDERTOUT"));
    EXPECT_FALSE(isResetWord("VIDER TOUTS"));
    // Names are trimmed, upper-cased and padded with spaces to 10 characters. É counts as one
    // character, so ÉLISE gets five spaces, and a name of exactly 10 letters gets none.
    EXPECT_EQ(playerNameFor("  alice"), "ALICE     ");
    EXPECT_EQ(playerNameFor("élise"), "ÉLISE     ");
    EXPECT_EQ(playerNameFor("jean-marc "), "JEAN-MARC ");
    EXPECT_EQ(playerNameFor("abcdefghij"), "ABCDEFGHIJ");
}

// The start button on the main menu.

class StartTest : public LauncherTest {
protected:
    void choose(int players, const std::vector<std::string>& names) {
        // The player-count choice is an index, so 2 players is index 1. Names fill the first boxes
        // of the main form in order.
        menu->choosePlayerCount(players - 1);
        for (std::size_t i = 0; i < names.size(); ++i) mc().textNomJoueur[i].text = names[i];
    }
};

TEST_F(StartTest, allThemesWithExactlyEnoughQuestionsStartsTheGame) {
    // 50 questions, all of theme 3, meet the default count of 50 exactly (the refusals below show
    // 50 is asked without a count choice). With all themes, the working file equals the bank.
    start(std::vector<int>(50, 3));
    choose(2, {"  alice", "Bob"});
    EXPECT_TRUE(menu->onStartClicked());
    EXPECT_EQ(view.games, 1);
    EXPECT_EQ(readAll("BASE.TMP"), readAll("BASE.QZB"));
    EXPECT_TRUE(setup.allThemes);
    EXPECT_EQ(setup.playerNames[0], "ALICE     ");
    EXPECT_EQ(setup.playerNames[1], "BOB       ");
    // Starting plays sword1.wav once and sends stop to the music, with no message shown.
    EXPECT_EQ(sound.files(), (std::vector<std::string>{"sword1.wav"}));
    EXPECT_EQ(music.commands.back(), "stop");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(StartTest, oneThemeKeepsAllThemesOff) {
    std::vector<int> themes(60, 0);
    themes[5] = 4;
    start(themes);
    setup.allThemes = true;
    choose(1, {"Alice"});
    menu->chooseQuestionCount(0);
    // The theme combo puts theme t at index t + 2 (index 4 is theme 2 further down), and index 1
    // is the personal selection.
    mc().comboIndex = 2;  // theme 0
    EXPECT_TRUE(menu->onStartClicked());
    // allThemes was set true beforehand and the start clears it. Only the 59 theme-0 records are
    // copied, not the single theme-4 one.
    EXPECT_FALSE(setup.allThemes);
    EXPECT_EQ(recordsOf("BASE.TMP").size(), 59u);
}

TEST_F(StartTest, personalSelectionUsesTheOptionsWindowsBoxes) {
    std::vector<int> themes;
    for (int i = 0; i < 30; ++i) themes.push_back(i % 3);  // 10 of each of themes 0, 1, 2
    start(themes);
    for (auto& box : oc().checkThemes) box.ticked = true;
    choose(1, {"Alice"});
    menu->chooseQuestionCount(0);  // 20
    mc().comboIndex = 1;
    EXPECT_TRUE(menu->onStartClicked());
    EXPECT_FALSE(setup.allThemes);
    const auto copied = recordsOf("BASE.TMP");
    ASSERT_EQ(copied.size(), 30u);
    // Copied theme by theme: records 0 to 9 are theme 0, 10 to 19 theme 1 and 20 to 29 theme 2,
    // though the bank interleaves them.
    EXPECT_EQ(copied[0][QuestionRecord::kTheme], 0);
    EXPECT_EQ(copied[10][QuestionRecord::kTheme], 1);
    EXPECT_EQ(copied[29][QuestionRecord::kTheme], 2);
}

// The whole path of a player: open the options, tick themes 0 and 2 only,
// return (the window unloads), then start with CHOIX PERSONNALISE. The
// saved selection is the one used, whatever the window showed as designed.
TEST_F(StartTest, personalSelectionIsTheOneSavedByTheOptionsWindow) {
    std::vector<int> themes;
    for (int i = 0; i < 63; ++i) themes.push_back(i % 7);  // 9 of each of themes 0..6
    // Every theme starts chosen in the stored options, so the narrower selection can only come
    // from the options window.
    options.themeChosen.fill(true);
    start(themes);
    choose(1, {"Alice"});
    mc().comboIndex = 1;
    menu->openOptions();
    for (int t = 0; t < 9; ++t) oc().checkThemes[t].ticked = t == 0 || t == 2;
    // Saving unloads the window. The stored themeChosen then holds only themes 0 and 2, and the
    // later checks read that stored state.
    optionsLogic.saveAndClose();
    ASSERT_FALSE(optionsLogic.loaded());
    std::array<bool, 9> saved{};
    saved[0] = saved[2] = true;
    EXPECT_EQ(readOptions().themeChosen, saved);

    // 50 questions asked, 18 in the two themes: refused.
    EXPECT_FALSE(menu->onStartClicked());
    EXPECT_EQ(messageTexts().back(),
              "Il n'y a pas assez de questions dans le fichier avec les options choisies\u00A0: "
              "18 questions disponibles, la partie en demande 50.");
    EXPECT_EQ(view.games, 0);
    // The boxes read for the preparation show the saved selection.
    for (int t = 0; t < 9; ++t) EXPECT_EQ(oc().checkThemes[t].ticked, saved[t]) << t;

    menu->chooseQuestionCount(0);  // 20: still too many
    EXPECT_FALSE(menu->onStartClicked());
    EXPECT_EQ(messageTexts().back(),
              "Il n'y a pas assez de questions dans le fichier avec les options choisies\u00A0: "
              "18 questions disponibles, la partie en demande 20.");
    // The custom count of 10 is at most 18, so the game starts. All 18 eligible records are
    // copied, not just 10, with theme 0 first.
    menu->chooseQuestionCount(3);  // the custom count, 10
    EXPECT_TRUE(menu->onStartClicked());
    const auto copied = recordsOf("BASE.TMP");
    ASSERT_EQ(copied.size(), 18u);
    for (std::size_t i = 0; i < copied.size(); ++i)
        EXPECT_EQ(copied[i][QuestionRecord::kTheme], i < 9 ? 0 : 2) << i;
}

TEST_F(StartTest, tooFewQuestionsComeBeforeTheNames) {
    std::vector<int> themes(49, 2);
    themes.push_back(5);
    start(themes);
    choose(2, {"Alice", "   "});
    // 49 theme-2 questions for the default 50. Only the count message shows, though the second
    // name is blank.
    mc().comboIndex = 4;  // theme 2: 49 questions for 50
    EXPECT_FALSE(menu->onStartClicked());
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{
                  "Il n'y a pas assez de questions dans le fichier avec les options choisies\u00A0: "
                  "49 questions disponibles, la partie en demande 50."}));
    EXPECT_EQ(dialogs.messages[0].title, "Vornel");
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
    // After the refusal no working file is left, the game view is not opened and the menu choices
    // are kept.
    EXPECT_FALSE(fs::exists("BASE.TMP"));
    EXPECT_EQ(view.games, 0);
    // The music goes on and the choices stay.
    EXPECT_NE(music.commands.back(), "stop");
    EXPECT_EQ(setup.playerCount, 2);
    EXPECT_EQ(mc().comboIndex, 4);
}

TEST_F(StartTest, aMissingNameStopsAfterTheCountCheck) {
    start();
    choose(2, {"Alice", "   "});
    menu->chooseQuestionCount(0);
    EXPECT_FALSE(menu->onStartClicked());
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Merci de saisir le nom de chaque joueur."}));
    EXPECT_FALSE(fs::exists("BASE.TMP"));
    EXPECT_EQ(view.games, 0);
    // Names are stored only on a successful start, so the first stored name stays empty here.
    EXPECT_EQ(setup.playerNames[0], "");
}

TEST_F(StartTest, customCountAgainstEligibleQuestions) {
    // Custom count 15: 14 eligible questions refuse with one message while 15 start, so an equal
    // count is enough.
    for (int eligible : {14, 15}) {
        start(std::vector<int>(static_cast<std::size_t>(eligible), 0));
        dialogs.messages.clear();
        view.games = 0;
        choose(1, {"Alice"});
        menu->chooseQuestionCount(3);
        menu->setCustomQuestionCount(15);
        EXPECT_EQ(menu->onStartClicked(), eligible == 15);
        EXPECT_EQ(view.games, eligible == 15 ? 1 : 0);
        EXPECT_EQ(dialogs.messages.size(), eligible == 15 ? 0u : 1u);
    }
}

TEST_F(StartTest, aGameForFewerPlayersKeepsTheOtherNames) {
    setup.playerNames = {"ALICE     ", "BOB       ", "CHLOÉ     "};
    start();
    choose(1, {"Denis"});
    EXPECT_TRUE(menu->onStartClicked());
    // Only the slot of the single player is overwritten; the names of unused slots remain as
    // stored.
    EXPECT_EQ(setup.playerNames, (std::array<std::string, 3>{"DENIS     ", "BOB       ", "CHLOÉ     "}));
    // Back at the menu, the boxes hold the names again.
    loadMenu();
    // Reloading the menu puts the stored name back into its box without the padding. The box is
    // hidden because only one player is chosen.
    EXPECT_EQ(mc().textNomJoueur[1].text, "BOB");
    EXPECT_FALSE(mc().textNomJoueur[1].visible);
}

TEST_F(StartTest, theResetWordDeletesTheStoreAndStartsNothing) {
    start();
    const GameOptions before = options;
    mc().textNomJoueur[0].text = "  vidertouts ";
    for (int round = 0; round < 2; ++round) {  // a second reset finds no file
        dialogs.messages.clear();
        EXPECT_FALSE(menu->onStartClicked());
        // The stored options file is deleted, while the in-memory options stay equal to their
        // value before the reset.
        EXPECT_FALSE(fs::exists("options.prm"));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text,
                  "Les options et les scores sont remis à zéro. Veuillez relancer le programme pour prendre en "
                  "compte les changements.");
        EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
    }
    EXPECT_FALSE(fs::exists("BASE.TMP"));
    EXPECT_EQ(view.games, 0);
    EXPECT_EQ(options, before);
    // The start sound plays on each of the two clicks, even though no game starts.
    EXPECT_EQ(sound.files(), (std::vector<std::string>{"sword1.wav", "sword1.wav"}));
}

TEST_F(StartTest, soundOffStartsSilently) {
    options.noSound = true;
    start();
    choose(1, {"Alice"});
    EXPECT_TRUE(menu->onStartClicked());
    // With noSound set, not a single sound call is recorded.
    EXPECT_TRUE(sound.calls.empty());
}

TEST_F(StartTest, aWorkingFileThatCannotBeWrittenIsReported) {
    start();
    // A non-empty directory named BASE.TMP blocks writing the working file, so the start is
    // refused with the preparation message.
    fs::create_directory("BASE.TMP");  // in the way of the working file
    std::ofstream("BASE.TMP/x") << "x";
    EXPECT_FALSE(menu->onStartClicked());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, menu_text::kMsgCannotPrepare);
    EXPECT_EQ(view.games, 0);
}

}  // namespace
