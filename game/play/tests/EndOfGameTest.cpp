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
        EXPECT_TRUE(screen().rankingVisible);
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
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(screen().rankingVisible);
    EXPECT_EQ(view.closes, 0);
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
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kScoresNotSavedMessage);
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(screen().rankingVisible);
}

namespace {
std::vector<std::string> rowsOf(const std::vector<RankingRow>& rows) {
    std::vector<std::string> out;
    for (const RankingRow& r : rows)
        out.push_back(std::to_string(r.place) + " " + r.name + " " + std::to_string(r.percentage) + " " +
                      std::to_string(r.betPoints));
    return out;
}
}  // namespace

// The end of the game is the ranking screen: the game's timers stop and
// the window stays until "Rejouer" or "Menu".
TEST_F(PlayEndOfGame, rankingScreenOfOnePlayer) {
    setup.playerNames[0] = "ZOE       ";
    playGame(3, 1, [](int k) { return k == 2 ? U"&" : U""; });
    EXPECT_TRUE(dialogs.messages.empty());
    ASSERT_TRUE(screen().rankingVisible);
    EXPECT_EQ(rowsOf(screen().ranking.byPercentage), (std::vector<std::string>{"1 ZOE 33 0"}));
    EXPECT_FALSE(screen().ranking.betMode);
    EXPECT_TRUE(screen().ranking.byPoints.empty());
    EXPECT_EQ(view.closes, 0);
    EXPECT_FALSE(tMsg.on || tQuestion.on || tJingle.on || tPari.on);
    // Keys do nothing here; "Menu" closes the window without a replay.
    keys(U" &i");
    EXPECT_FALSE(game->closed());
    game->backToMenu();
    EXPECT_TRUE(game->closed());
    EXPECT_FALSE(game->replayRequested());
    EXPECT_EQ(view.closes, 1);
}

TEST_F(PlayEndOfGame, rankingOfThreePlayersWithTheBettingRanking) {
    setup.betMode = true;
    // Question k: ALICE right on 1, BOB on 1 and 2, CHLOE never; bets of
    // one each time, so points are right minus wrong.
    playGame(3, 3, [](int k) { return k == 1 ? U"&i" : (k == 2 ? U"i2" : U""); });
    EXPECT_TRUE(screen().ranking.betMode);
    EXPECT_EQ(rowsOf(screen().ranking.byPercentage),
              (std::vector<std::string>{"1 BOB 66 1", "2 ALICE 33 -1", "3 CHLOE 0 -3"}));
    EXPECT_EQ(rowsOf(screen().ranking.byPoints),
              (std::vector<std::string>{"1 BOB 66 1", "2 ALICE 33 -1", "3 CHLOE 0 -3"}));
}

TEST_F(PlayEndOfGame, equalPercentagesShareAPlaceInSlotOrder) {
    playGame(2, 3, [](int k) { return k == 1 ? U"i" : U"&"; });
    EXPECT_EQ(rowsOf(screen().ranking.byPercentage),
              (std::vector<std::string>{"1 ALICE 50 0", "1 BOB 50 0", "3 CHLOE 0 0"}));
}

// "Rejouer" asks for a new game of the same setup; "Quitter" on the
// ranking screen goes back to the menu without the abandon question.
TEST_F(PlayEndOfGame, replayAndQuitFromTheRankingScreen) {
    playGame(1, 2, [](int) { return U"&"; });
    game->replay();
    EXPECT_TRUE(game->closed());
    EXPECT_TRUE(game->replayRequested());

    playGame(1, 2, [](int) { return U"&"; });
    game->quitGame();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(game->closed());
    EXPECT_FALSE(game->replayRequested());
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
