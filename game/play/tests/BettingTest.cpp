#include "PlayFixture.h"

namespace vornel::test {
namespace {

class PlayBetting : public PlayFixture {
protected:
    PlayBetting() {
        setup.betMode = true;
        setup.themeNames.setName(0, "HISTOIRE");
        setup.themeNames.setName(3, "  CINEMA  ");
        setup.themeNames.setName(9, "RESERVE");
    }
};

TEST_F(PlayBetting, setUpShowsPointsAndTheHelpButton) {
    start({makeQuestion("Q", {"a", "b", "c"})}, 2);
    EXPECT_TRUE(screen().commandPariVisible);
    EXPECT_TRUE(screen().columns[0].pointsPariVisible);
    EXPECT_EQ(screen().columns[1].labelPointsPari, "0");
    EXPECT_FALSE(screen().columns[2].pointsPariVisible);
}

TEST_F(PlayBetting, betWindowAnnouncesTheThemeStillAndBeepsFasterAndFaster) {
    start({makeQuestion("Q", {"a", "b", "c"}, 1, 3), makeQuestion("R", {"a", "b", "c"}, 1, 0)});
    key(U' ');
    EXPECT_TRUE(tPari.on);
    EXPECT_EQ(screen().labelTheme, "Faites vos paris sur le thème\u00A0: CINEMA");
    EXPECT_EQ(screen().columns[0].labelCoef, "1");
    EXPECT_TRUE(screen().columns[0].multVisible && screen().columns[0].coefVisible);
    EXPECT_FALSE(screen().columns[0].pointRepVisible || screen().columns[0].resultatVisible);

    sound.calls.clear();
    tQuestion.tick();  // the display shows the counter, nothing typed
    EXPECT_EQ(screen().labelNBQuest, "Question : 1 / 2");
    key(U' ');
    EXPECT_EQ(state().currentNumber, 1);

    std::vector<bool> themeShown;
    std::vector<int> intervals;
    while (tPari.on) {
        intervals.push_back(tPari.ms);
        tPari.tick();
        themeShown.push_back(screen().labelThemeVisible);
        EXPECT_EQ(screen().textQuestion, "");
    }
    EXPECT_EQ(intervals, (std::vector<int>{500, 417, 348, 290, 242, 202, 168, 140, 117, 98}));
    EXPECT_EQ(tPari.ms, 500);
    EXPECT_EQ(screen().labelTheme, "");
    // The announcement stays still for the whole window; once it closes the
    // players are told to wait for the signal.
    EXPECT_EQ(themeShown, std::vector<bool>(10, true));
    EXPECT_EQ(screen().labelEtat, "Attendez le signal…");
    ASSERT_EQ(sound.calls.size(), 9u);
    for (const auto& c : sound.calls) {
        EXPECT_EQ(c.file, "beep.wav");
        EXPECT_TRUE(c.wait);
    }
    EXPECT_EQ(view.paints, 9);      // the label is painted before each beep holds the window
    EXPECT_EQ(state().elapsed, 0);  // the display's pause starts after the bet window

    runDisplay();
    runAnswerWindow();
    key(U' ');
    tPari.tick();
    EXPECT_TRUE(screen().labelThemeVisible);
    EXPECT_EQ(screen().labelTheme, "Faites vos paris sur le thème\u00A0: HISTOIRE");
}

TEST_F(PlayBetting, withSoundsOffNoBeepAndNoWait) {
    setup.soundOff = true;
    start({makeQuestion("Q", {"a", "b", "c"})});
    key(U' ');
    int sum = 0;
    for (int v : runBetWindow()) sum += v;
    EXPECT_EQ(sum, 2522);
    EXPECT_TRUE(sound.calls.empty());
    EXPECT_EQ(view.paints, 0);
}

TEST_F(PlayBetting, themeOutsideTheCatalogueAnnouncesNoName) {
    start({makeQuestion("Q", {"a", "b", "c"}, 1, 9), makeQuestion("R", {"a", "b", "c"}, 1, 200)});
    key(U' ');
    EXPECT_EQ(screen().labelTheme, "Faites vos paris sur le thème\u00A0: ");
    runBetWindow();
    runDisplay();
    runAnswerWindow();
    key(U' ');
    EXPECT_EQ(screen().labelTheme, "Faites vos paris sur le thème\u00A0: ");
}

TEST_F(PlayBetting, resultsWinOrLoseTheBet) {
    start({makeQuestion("Q", {"a", "b", "c"}, 2), makeQuestion("R", {"a", "b", "c"}, 1)}, 3);
    key(U' ');
    keys(U"\"o");      // bets: player 1 three, player 2 two, player 3 none (one)
    keys(U"p\u00E9");  // a later key replaces the bet
    EXPECT_EQ(screen().columns[0].labelCoef, "2");
    EXPECT_EQ(screen().columns[1].labelCoef, "3");
    EXPECT_EQ(screen().columns[2].labelCoef, "1");
    runBetWindow();
    keys(U"&ip");  // after the window: the bets stay
    EXPECT_EQ(state().players[0].bet, 2);
    runDisplay();
    keys(U"\u00E9i");  // player 1 right, player 2 wrong, player 3 no answer
    runAnswerWindow();

    struct Row {
        std::string rep, coef, result, points;
    };
    // The row reads as what each won or lost: "+2", "−3" (a true minus sign).
    const Row expected[] = {{"1", "2", "+2", "+2"}, {"-1", "3", "\u22123", "\u22123"}, {"-1", "1", "\u22121", "\u22121"}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& c = screen().columns[i];
        EXPECT_EQ(c.labelPointRep, expected[i].rep);
        EXPECT_EQ(c.labelCoef, expected[i].coef);
        EXPECT_EQ(c.labelResultat, expected[i].result);
        EXPECT_EQ(c.labelPointsPari, expected[i].points);
        EXPECT_EQ(c.pointsNegative, i > 0);
        EXPECT_TRUE(c.resultatVisible);
        EXPECT_FALSE(c.pointRepVisible || c.multVisible || c.coefVisible || c.egaleVisible);
    }

    // Second question: nobody bets, player 2 loses again.
    key(U' ');
    EXPECT_FALSE(screen().columns[1].pointRepVisible);
    runBetWindow();
    runDisplay();
    keys(U"&");
    runAnswerWindow();
    EXPECT_EQ(screen().columns[0].labelPointsPari, "+3");
    EXPECT_EQ(screen().columns[1].labelPointsPari, "\u22124");
    EXPECT_EQ(state().players[1].betPoints, -4);
}

TEST_F(PlayBetting, helpMessage) {
    start({makeQuestion("Q", {"a", "b", "c"})});
    game->showBettingHelp();
    EXPECT_EQ(soundsPlayed().back(), "ding.wav");
    EXPECT_TRUE(screen().helpVisible);
    EXPECT_EQ(screen().helpTitle, "Aide de jeu");
    EXPECT_EQ(
        screen().helpText,
        "Chaque joueur choisit une réponse dès qu'il entend le signal sonore, en appuyant sur ses touches "
        "du clavier.\r\rExplication du mode PARI\u00A0:\r\rAvant chaque question, le thème est affiché "
        "pendant quelques secondes.\rPressez alors vos touches de jeu 1, 2 ou 3 pendant ce bref instant pour "
        "choisir votre mise.\rSi vous répondez juste, vous gagnez 1, 2 ou 3 points selon votre mise.\rSi "
        "votre réponse est FAUSSE, ou sans réponse, vous perdez 1, 2 ou 3 points selon votre mise.\rLes "
        "points de chaque joueur sont affichés au-dessus de son pourcentage de bonnes réponses.\r\r");
}

}  // namespace
}  // namespace vornel::test
