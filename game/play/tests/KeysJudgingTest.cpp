#include "PlayFixture.h"

namespace vornel::test {
namespace {

class PlayKeysJudging : public PlayFixture {
protected:
    void openAnswerWindow() {
        key(U' ');
        runDisplay();
        ASSERT_TRUE(tJingle.on);
    }
};

TEST_F(PlayKeysJudging, eachCharacterAnswersForItsPlayer) {
    struct Case {
        char32_t key;
        int slot, value;
    };
    const Case cases[] = {{U'&', 0, 1}, {U'\u00E9', 0, 2}, {U'"', 0, 3}, {U'i', 1, 1}, {U'o', 1, 2},
                          {U'p', 1, 3}, {U'1', 2, 1},      {U'2', 2, 2}, {U'3', 2, 3}};
    std::vector<QuestionRecord> deck(std::size(cases), makeQuestion("Q", {"a", "b", "c"}));
    start(deck, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        openAnswerWindow();
        keys(U"IOP\u00C9'4q");  // other characters, capitals included, do nothing
        for (const auto& p : state().players) EXPECT_FALSE(p.answeredMark);
        key(c.key);
        for (int s = 0; s < 3; ++s) {
            const auto& p = state().players[static_cast<std::size_t>(s)];
            EXPECT_EQ(p.answer, s == c.slot ? c.value : 0);
            EXPECT_EQ(screen().columns[static_cast<std::size_t>(s)].labelJoueurREP, s == c.slot ? "*" : "");
        }
        runAnswerWindow();
        EXPECT_EQ(screen().columns[static_cast<std::size_t>(c.slot)].labelJoueurREP, std::to_string(c.value));
    }
}

TEST_F(PlayKeysJudging, theLastKeyBeforeTheWindowClosesCounts) {
    start({makeQuestion("Q", {"a", "b", "c"}, 2)});
    openAnswerWindow();
    keys(U"&\u00E9");
    runAnswerWindow();
    EXPECT_EQ(screen().columns[0].labelJoueurREP, "2");
    EXPECT_EQ(state().players[0].rightCount, 1);
    EXPECT_EQ(state().players[0].answer, 0);
}

TEST_F(PlayKeysJudging, keysOfPlayersNotTakingPartDoNothing) {
    start({makeQuestion("Q", {"a", "b", "c"}, 1)}, 2);
    openAnswerWindow();
    keys(U"123");
    EXPECT_FALSE(state().players[2].answeredMark);
    EXPECT_EQ(screen().columns[2].labelJoueurREP, "");
    runAnswerWindow();
    EXPECT_EQ(screen().columns[2].labelJoueurREP, "");
    EXPECT_EQ(state().players[2].rightCount, 0);
}

TEST_F(PlayKeysJudging, keysOutsideTheAnswerWindowDoNothing) {
    start({makeQuestion("Q", {"a", "b", "c"}, 1)});
    key(U'&');
    key(U' ');
    tQuestion.tick();
    key(U'i');
    runDisplay();
    for (const auto& p : state().players) EXPECT_EQ(p.answer, 0);
    runAnswerWindow();
    key(U'&');
    EXPECT_EQ(state().players[0].answer, 0);
    EXPECT_EQ(screen().columns[0].labelJoueurREP, "");
}

TEST_F(PlayKeysJudging, rightAndWrongAnswersSetPercentagesAndBars) {
    auto q = makeQuestion("Q", {"a", "b", "c"}, 3);
    q.setExplic("Parce que.");
    start({q, makeQuestion("R", {"a", "b", "c"}, 1)});
    openAnswerWindow();
    keys(U"\"o");  // player 1 right, player 2 wrong
    runAnswerWindow();
    const auto& c = screen().columns;
    EXPECT_EQ(c[0].labelPourcentage, "100\u00A0%");
    EXPECT_DOUBLE_EQ(c[0].barHeight, 5250);
    EXPECT_DOUBLE_EQ(c[0].barTop, 960);
    EXPECT_EQ(c[1].labelPourcentage, "0\u00A0%");
    EXPECT_DOUBLE_EQ(c[1].barHeight, 0);
    EXPECT_DOUBLE_EQ(c[1].barTop, 6210);
    EXPECT_EQ(screen().textExplication, "Parce que.");
    EXPECT_TRUE(screen().textExplicationVisible);
    EXPECT_EQ(screen().textRepBack[2], kCorrectAnswerBack);
    EXPECT_TRUE(screen().textRepBold[2]);
    EXPECT_TRUE(screen().labelNumRepBold[2]);
    EXPECT_EQ(screen().textRepBack[0], kAnswerBack);
    EXPECT_FALSE(screen().textRepBold[0]);

    // The next question starts plain again; player 1 does not answer.
    key(U' ');
    EXPECT_EQ(screen().textRepBack[2], kAnswerBack);
    EXPECT_FALSE(screen().textRepBold[2] || screen().labelNumRepBold[2]);
    EXPECT_FALSE(screen().textExplicationVisible);
    runDisplay();
    key(U'i');
    runAnswerWindow();
    EXPECT_EQ(c[0].labelPourcentage, "50\u00A0%");
    EXPECT_DOUBLE_EQ(c[0].barHeight, 2625);
    EXPECT_DOUBLE_EQ(c[0].barTop + c[0].barHeight, 6210);
    EXPECT_EQ(c[1].labelPourcentage, "50\u00A0%");
    EXPECT_FALSE(screen().textExplicationVisible);  // no comment on this one
}

TEST_F(PlayKeysJudging, twoAnswerQuestionShowsTwoBoxesAndTheThirdKeyIsNoAnswer) {
    start(
        {makeQuestion("La Terre est plate.", {"Vrai", "Faux", ""}, 2), makeQuestion("R", {"a", "b", "c"}, 3)},
        3);
    openAnswerWindow();
    EXPECT_FALSE(screen().thirdAnswerVisible);
    EXPECT_EQ(screen().textRep[1], "Faux");
    keys(U"\"p3");  // the third key of each player
    for (const auto& p : state().players) {
        EXPECT_FALSE(p.answeredMark);
        EXPECT_EQ(p.answer, 0);
    }
    keys(U"\u00E9i");  // then player 1 says Faux, player 2 Vrai; player 3 keeps to key 3
    runAnswerWindow();
    EXPECT_EQ(state().correctNumber, 2);
    EXPECT_EQ(state().players[0].rightCount, 1);
    EXPECT_EQ(state().players[1].rightCount, 0);
    EXPECT_EQ(screen().columns[2].labelJoueurREP, "");
    EXPECT_TRUE(screen().textRepBold[1]);
    EXPECT_FALSE(screen().textRepBold[2]);

    // A question of three answers shows its third box and takes its key again.
    key(U' ');
    EXPECT_TRUE(screen().thirdAnswerVisible);
    runDisplay();
    key(U'"');
    runAnswerWindow();
    EXPECT_EQ(state().players[0].rightCount, 2);
}

TEST_F(PlayKeysJudging, twoCorrectFlagsHighlightBothAndAcceptTheHigher) {
    auto q = makeQuestion("Q", {"a", "b", "c"}, 2);
    q.setBonneReponse(2, -1);
    start({q});
    openAnswerWindow();
    keys(U"\u00E9p");  // player 1 answers 2, player 2 answers 3
    runAnswerWindow();
    EXPECT_EQ(state().correctNumber, 3);
    EXPECT_TRUE(screen().textRepBold[1] && screen().textRepBold[2]);
    EXPECT_EQ(state().players[0].rightCount, 0);
    EXPECT_EQ(state().players[1].rightCount, 1);
}

TEST_F(PlayKeysJudging, noCorrectFlagKeepsTheNumberOfTheQuestionBefore) {
    start({makeQuestion("Q", {"a", "b", "c"}, 0), makeQuestion("R", {"a", "b", "c"}, 2),
           makeQuestion("S", {"a", "b", "c"}, 0)});
    openAnswerWindow();  // first question: nobody can be right, even without answer
    key(U'&');
    runAnswerWindow();
    EXPECT_EQ(state().correctNumber, 0);
    for (bool b : screen().textRepBold) EXPECT_FALSE(b);
    EXPECT_EQ(state().players[0].rightCount + state().players[1].rightCount, 0);

    playQuestion();
    openAnswerWindow();  // third: judged on answer 2 of the question before
    keys(U"\u00E9i");
    runAnswerWindow();
    EXPECT_EQ(state().correctNumber, 2);
    for (bool b : screen().textRepBold) EXPECT_FALSE(b);
    EXPECT_EQ(state().players[0].rightCount, 1);
    EXPECT_EQ(state().players[1].rightCount, 0);
}

TEST_F(PlayKeysJudging, keysMessageListsThePlayers) {
    start({makeQuestion("Q", {"a", "b", "c"})}, 2);
    game->showKeysHelp();
    EXPECT_EQ(soundsPlayed().back(), "ding.wav");
    EXPECT_EQ(screen().helpTitle, "Touches pour jouer");
    EXPECT_EQ(
        screen().helpText,
        "ALICE joue avec les touches 1, 2, 3 du clavier (pas celles du pavé numérique).\rBOB joue avec les "
        "touches I, O, P du clavier.\r");

    game->closeHelp();
    setup.soundOff = true;
    sound.calls.clear();
    game->showKeysHelp();
    EXPECT_TRUE(sound.calls.empty());
}

}  // namespace
}  // namespace vornel::test

namespace vornel::test {
namespace {

// Keys of one's own and controllers: they answer and bet like the standard
// keys, and the messages name them.
class PlayOwnInputs : public PlayFixture {};

TEST_F(PlayOwnInputs, ownKeysAndControllersAnswerBetAndAreNamed) {
    ASSERT_TRUE(changeKey(inputs.keys, 1, 1, {24, U'a', "A"}).accepted);
    inputs.controllerNames[2] = "Buzzer";
    setup.betMode = true;
    start({makeQuestion("Q", {"a", "b", "c"}, 2, 1)}, 3);
    ASSERT_FALSE(dialogs.messages.empty());
    const std::string& welcome = dialogs.messages.back().text;
    EXPECT_NE(welcome.find("ALICE joue avec les touches 1, 2, 3 du clavier.\r"), std::string::npos);
    EXPECT_NE(welcome.find("BOB joue avec les touches A, O, P du clavier.\r"), std::string::npos);
    EXPECT_NE(
        welcome.find("CHLOE joue avec la manette «\u00A0Buzzer\u00A0» ou les touches 1, 2, 3 du pavé numérique.\r\r"),
        std::string::npos);

    key(U' ');
    ASSERT_TRUE(tPari.on);
    game->controllerAnswer(2, 3);     // the buzzer bets 3
    game->keyPressed({32, U'o'});  // player 2's standard key bets 2
    runBetWindow();
    EXPECT_EQ(state().players[2].bet, 3);
    EXPECT_EQ(state().players[1].bet, 2);
    runDisplay();
    ASSERT_TRUE(tJingle.on);
    game->keyPressed({31, U'i'});  // the key player 2 gave away does nothing
    EXPECT_FALSE(state().players[1].answeredMark);
    game->keyPressed({24, U'q'});  // the place of A on an AZERTY keyboard, whatever it types
    game->controllerAnswer(2, 2);
    game->controllerAnswer(0, 4);  // no such answer
    EXPECT_FALSE(state().players[0].answeredMark);
    runAnswerWindow();
    EXPECT_EQ(screen().columns[1].labelJoueurREP, "1");
    EXPECT_EQ(screen().columns[2].labelJoueurREP, "2");
    EXPECT_EQ(screen().columns[2].labelPointsPari, "+3");
    EXPECT_EQ(screen().columns[1].labelPointsPari, "\u22122");

    game->showKeysHelp();
    EXPECT_EQ(screen().helpText,
              "ALICE joue avec les touches 1, 2, 3 du clavier (pas celles du pavé numérique).\r"
              "BOB joue avec les touches A, O, P du clavier.\r"
              "CHLOE joue avec la manette «\u00A0Buzzer\u00A0» ou les touches 1, 2, 3 du pavé numérique.\r");
}

}  // namespace
}  // namespace vornel::test
