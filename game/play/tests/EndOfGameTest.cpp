#include <functional>

#include "PlayFixture.h"
#include "PlayTexts.h"

namespace vornel::test {
namespace {

class PlayEndOfGame : public PlayFixture {
protected:
    // Plays a whole game of `n` questions whose answer is 1; `answers(k)`
    // gives the keys typed in the answer window of question k (from 1).
    // Ends with the space bar.
    void playGame(int n, int players, const std::function<std::u32string(int)>& answers) {
        start(std::vector<QuestionRecord>(static_cast<std::size_t>(n), makeQuestion("Q", {"a", "b", "c"}, 1)),
              players);
        for (int k = 1; k <= n; ++k) playQuestion(answers(k));
        dialogs.messages.clear();
        key(U' ');
    }
    void writeTable(std::array<std::uint8_t, 6> scores) {
        GameOptions o;
        o.defaultBank = "BASE.QZB";
        o.bestScore = scores;
        o.bestName = {"ONE       ", "TWO       ", "THREE     ", "FOUR      ", "FIVE      ", "SIX       "};
        ASSERT_TRUE(writeOptions(o));
    }
};

TEST_F(PlayEndOfGame, gamesThatDoNotQualifyLeaveTheTableAlone) {
    struct Case {
        int questions;
        bool allThemes;
    };
    for (const Case c : {Case{49, true}, Case{50, false}}) {
        SCOPED_TRACE(c.questions);
        writeTable({80, 70, 60, 50, 40, 30});
        const auto before = readAll("options.prm");
        setup.allThemes = c.allThemes;
        playGame(c.questions, 1, [](int) { return U"&"; });
        EXPECT_EQ(readAll("options.prm"), before);
        EXPECT_TRUE(game->closed());
        EXPECT_EQ(setup.allThemes, c.allThemes);
    }
}

TEST_F(PlayEndOfGame, aQualifyingGameEntersThePlayerAboveEqualScores) {
    writeTable({80, 70, 60, 50, 40, 30});
    setup.allThemes = true;
    playGame(50, 1, [](int k) { return k <= 30 ? U"&" : U""; });  // 60%
    const GameOptions o = readOptions();
    EXPECT_EQ(o.bestScore, (std::array<std::uint8_t, 6>{80, 70, 60, 60, 50, 40}));
    EXPECT_EQ(o.bestName[2], "ALICE     ");
    EXPECT_EQ(o.bestName[3], "THREE     ");
    EXPECT_EQ(o.defaultBank, "BASE.QZB    ");  // the other fields as read
    EXPECT_EQ(options, o);                     // the in-memory options too
    EXPECT_FALSE(setup.allThemes);
    EXPECT_FALSE(state().allThemes);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Classement des joueurs");
    EXPECT_EQ(view.closes, 1);
}

TEST_F(PlayEndOfGame, anEmptyTableTakesEveryPlayerLaterSlotsAboveEqualOnes) {
    setup.allThemes = true;                                        // no options.prm: the zero record
    playGame(50, 3, [](int k) { return k <= 10 ? U"&i" : U""; });  // 20%, 20%, 0%
    const GameOptions o = readOptions();
    EXPECT_EQ(o.bestName[0], "BOB       ");
    EXPECT_EQ(o.bestName[1], "ALICE     ");
    EXPECT_EQ(o.bestName[2], "CHLOE     ");
    EXPECT_EQ(o.bestScore, (std::array<std::uint8_t, 6>{20, 20, 0, 0, 0, 0}));
}

TEST_F(PlayEndOfGame, unwritableOptionsAreReportedAndTheGameStillEnds) {
    std::filesystem::create_directory("options.prm");
    setup.allThemes = true;
    playGame(50, 1, [](int) { return U"&"; });
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text, kScoresNotSavedMessage);
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(dialogs.messages[1].title, "Classement des joueurs");
    EXPECT_TRUE(game->closed());
}

TEST_F(PlayEndOfGame, rankingOfOnePlayer) {
    setup.playerNames[0] = "ZOE       ";
    playGame(3, 1, [](int k) { return k == 2 ? U"&" : U""; });
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Classement des joueurs");
    EXPECT_EQ(
        dialogs.messages[0].text,
        "PARTIE TERMINÉE\u00A0!\r\rClassement au niveau des pourcentages\r\rPlace N°1: ZOE        avec 33%\r");
    EXPECT_EQ(view.closes, 1);
    EXPECT_FALSE(tMsg.on);
}

TEST_F(PlayEndOfGame, rankingOfThreePlayersWithTheBettingRanking) {
    setup.betMode = true;
    // Question k: ALICE right on 1, BOB on 1 and 2, CHLOE never; bets of
    // one each time, so points are right minus wrong.
    playGame(3, 3, [](int k) { return k == 1 ? U"&i" : (k == 2 ? U"i2" : U""); });
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "PARTIE TERMINÉE\u00A0!\r\rClassement au niveau des pourcentages\r\r"
              "Place N°1: BOB        avec 66%\r"
              "Place N°2: ALICE      avec 33%\r"
              "Place N°3: CHLOE      avec 0%\r"
              "\rClassement du mode PARI\r\r"
              "Place N°1: BOB        avec 1 points\r"
              "Place N°2: ALICE      avec -1 points\r"
              "Place N°3: CHLOE      avec -3 points\r");
}

TEST_F(PlayEndOfGame, equalPercentagesKeepTheSlotOrder) {
    playGame(2, 3, [](int k) { return k == 1 ? U"i" : U"&"; });
    EXPECT_EQ(dialogs.messages[0].text,
              "PARTIE TERMINÉE\u00A0!\r\rClassement au niveau des pourcentages\r\r"
              "Place N°1: ALICE      avec 50%\r"
              "Place N°2: BOB        avec 50%\r"
              "Place N°3: CHLOE      avec 0%\r");
}

TEST_F(PlayEndOfGame, abandonAsksAndClosesOnlyOnOk) {
    setup.betMode = true;
    // Cancel, then OK, in each state of a question.
    const std::function<void()> states[] = {
        [] {},  // bet window
        [this] {
            runBetWindow();
            tQuestion.tick();
        },  // display
        [this] {
            runBetWindow();
            runDisplay();
        },  // answer window
    };
    for (std::size_t s = 0; s < std::size(states); ++s) {
        SCOPED_TRACE(s);
        start({makeQuestion("Q", {"a", "b", "c"})});
        key(U' ');
        states[s]();
        const bool wasRunning[] = {tQuestion.on, tJingle.on, tPari.on};
        sound.calls.clear();
        dialogs.messages.clear();
        dialogs.answers = {MsgResult::Cancel, MsgResult::Ok};
        game->quitGame();
        EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"lock.wav"}));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].title, "Abandon");
        EXPECT_EQ(dialogs.messages[0].text, "Êtes-vous sûr(e) de vouloir abandonner la partie en cours\u00A0?");
        EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::OkCancel);
        EXPECT_FALSE(game->closed());
        EXPECT_EQ((std::vector<bool>{tQuestion.on, tJingle.on, tPari.on}),
                  (std::vector<bool>{wasRunning[0], wasRunning[1], wasRunning[2]}));

        game->quitGame();
        EXPECT_TRUE(game->closed());
        EXPECT_EQ(view.closes, 1);
        EXPECT_EQ(dialogs.messages.size(), 2u);  // no ranking
        EXPECT_FALSE(tQuestion.on || tJingle.on || tMsg.on || tPari.on);
        view.closes = 0;
    }
}

}  // namespace
}  // namespace vornel::test
