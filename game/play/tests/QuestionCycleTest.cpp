#include <map>

#include "PlayFixture.h"
#include "PlayTexts.h"

namespace vornel::test {
namespace {

class PlayQuestionCycle : public PlayFixture {};

TEST_F(PlayQuestionCycle, setUpLaysOutTheColumnsAndWelcomesThePlayers) {
    setup.playerNames = {"  ann", "BOB       ", "CHLOE     "};
    start({makeQuestion("Q", {"a", "b", "c"})}, 1);
    EXPECT_EQ(state().players[0].name, "ANN       ");
    EXPECT_TRUE(screen().columns[0].visible);
    EXPECT_EQ(screen().columns[0].labelJoueurNom, "ANN");
    EXPECT_EQ(screen().columns[0].textNomBarre, "ANN");
    EXPECT_EQ(screen().columns[0].labelPourcentage, "0\u00A0%");
    EXPECT_DOUBLE_EQ(screen().columns[0].barTop, 6210);
    EXPECT_FALSE(screen().columns[1].visible);
    EXPECT_FALSE(screen().columns[2].visible);
    EXPECT_FALSE(screen().commandPariVisible);
    EXPECT_FALSE(std::filesystem::exists("BASE.TMP"));

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Vornel");
    EXPECT_EQ(
        dialogs.messages[0].text,
        "Chaque joueur choisit l'une des trois réponses proposées avec les touches qui lui sont "
        "affectées.\r\rANN joue avec les touches 1, 2, 3 du clavier.\r\r"
        "Bonne chance\u00A0! Pensez à lire l'explication, sous les réponses\u00A0: vous apprendrez en "
        "vous amusant\u00A0!");
    EXPECT_EQ(screen().labelMSG, "Appuyez sur la barre ESPACE pour démarrer la partie");
    EXPECT_TRUE(tMsg.on);
    EXPECT_FALSE(tQuestion.on || tJingle.on || tPari.on);
    EXPECT_EQ(state().currentNumber, 0);
}

TEST_F(PlayQuestionCycle, welcomeNamesThreePlayersAndTheirKeys) {
    start({makeQuestion("Q", {"a", "b", "c"})}, 3);
    EXPECT_EQ(
        dialogs.messages[0].text,
        "Chaque joueur choisit l'une des trois réponses proposées avec les touches qui lui sont "
        "affectées.\r\rALICE joue avec les touches 1, 2, 3 du clavier.\rBOB joue avec les touches I, O, P "
        "du clavier.\rCHLOE joue avec les touches 1, 2, 3 du pavé numérique.\r\r\r"
        "Bonne chance\u00A0! Pensez à lire l'explication, sous les réponses\u00A0: vous apprendrez en "
        "vous amusant\u00A0!");
}

TEST_F(PlayQuestionCycle, noQuestionToPlayTellsThePlayersAndCloses) {
    setup.questionCount = 20;
    game = std::make_unique<PlayGame>(setup, options, services, PlayTimers{tQuestion, tJingle, tMsg, tPari},
                                      view);
    game->setUp();  // no BASE.TMP
    game->welcome();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kNoDeckMessage);
    EXPECT_EQ(view.closes, 1);
    EXPECT_TRUE(game->closed());
}

TEST_F(PlayQuestionCycle, startingAQuestionClearsAndCounts) {
    start({makeQuestion("Q", {"a", "b", "c"}), makeQuestion("R", {"d", "e", "f"})});
    key(U' ');
    EXPECT_EQ(state().currentNumber, 1);
    EXPECT_TRUE(tQuestion.on);
    EXPECT_EQ(tQuestion.ms, 50);
    EXPECT_FALSE(tMsg.on);
    EXPECT_FALSE(screen().labelMSGVisible);
    EXPECT_EQ(soundsPlayed().back(), "Livre.wav");
    tQuestion.tick();
    EXPECT_TRUE(state().inProgress);
    EXPECT_EQ(screen().labelNBQuest, "Question : 1 / 2");
    EXPECT_EQ(screen().labelAuteur, "Anne Onyme");
}

// Typing, tick by tick: the question "AB", answers "X", "" and "YZ". Each
// tick counts 60 ms: 9 waiting ticks before a 500 ms pause is over, 7
// before a 400 ms one; the tick that ends a phase starts the next pause.
TEST_F(PlayQuestionCycle, typingPausesAndEmptyAnswers) {
    for (float speed : {1.0f, 2.0f, 6.0f}) {
        SCOPED_TRACE(speed);
        setup.speedFactor = speed;
        sound.calls.clear();
        start({makeQuestion("AB", {"X", "", "YZ"})});
        key(U' ');
        std::map<int, std::string> changes;  // tick -> what the boxes show after it
        std::string last = "|||";
        int tick = 0;
        while (tQuestion.on && tick < 100) {
            tQuestion.tick();
            ++tick;
            const std::string now = screen().textQuestion + "|" + screen().textRep[0] + "|" +
                                    screen().textRep[1] + "|" + screen().textRep[2];
            if (now != last) changes[tick] = now;
            last = now;
        }
        EXPECT_EQ(changes,
                  (std::map<int, std::string>{
                      {10, "A|||"}, {11, "AB|||"}, {20, "AB|X||"}, {34, "AB|X||Y"}, {35, "AB|X||YZ"}}));
        EXPECT_EQ(tick, 44);  // the 500 ms closing pause
        EXPECT_TRUE(tJingle.on);
        int clicks = 0;
        for (const auto& f : soundsPlayed()) clicks += (f == "clav1.wav" || f == "clav2.wav");
        EXPECT_EQ(clicks, 6);  // one per typing tick, the empty answer's included
        for (auto& c : screen().columns) EXPECT_EQ(c.shapeBorderWidth, 6);
    }
}

TEST_F(PlayQuestionCycle, accentedTextIsTypedCharacterByCharacter) {
    start({makeQuestion("Été", {"à", "", ""})});
    key(U' ');
    std::vector<std::string> seen;
    while (tQuestion.on) {
        tQuestion.tick();
        if (seen.empty() || seen.back() != screen().textQuestion) seen.push_back(screen().textQuestion);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "É", "Ét", "Été"}));
    EXPECT_EQ(screen().textRep[0], "à");
}

TEST_F(PlayQuestionCycle, limitedJingleSoundsAtItsCountsAndClosesAt600) {
    start({makeQuestion("Q", {"a", "b", "c"}), makeQuestion("R", {"a", "b", "c"})});
    key(U' ');
    runDisplay();
    EXPECT_TRUE(screen().shape1Visible);
    EXPECT_EQ(tJingle.ms, 120);
    sound.calls.clear();
    std::map<int, std::string> jingle;  // count -> sound
    int ticks = 0;
    while (tJingle.on && ticks < 100) {
        const int count = state().elapsed;
        const std::size_t before = sound.calls.size();
        tJingle.tick();
        ++ticks;
        if (ticks == 1) {
            EXPECT_EQ(tJingle.ms, 60);
            EXPECT_DOUBLE_EQ(screen().shape1Width, 4815 - 155);
        }
        if (sound.calls.size() > before) jingle[count] = sound.calls.back().file;
        if (tJingle.on) {
            EXPECT_GT(screen().shape1Width, 0);
        }
    }
    EXPECT_EQ(ticks, 31);
    EXPECT_EQ(jingle, (std::map<int, std::string>{{40, "toc2.wav"},
                                                  {80, "toc2.wav"},
                                                  {120, "tic2.wav"},
                                                  {180, "tic2.wav"},
                                                  {220, "tic2.wav"},
                                                  {260, "toc2.wav"},
                                                  {280, "tic2.wav"},
                                                  {360, "toc2.wav"},
                                                  {400, "toc2.wav"},
                                                  {440, "tic2.wav"},
                                                  {480, "toc2.wav"},
                                                  {500, "tic2.wav"},
                                                  {540, "tic2.wav"},
                                                  {580, "toc2.wav"}}));
    EXPECT_FALSE(screen().shape1Visible);
    EXPECT_DOUBLE_EQ(screen().shape1Width, 4815);
    for (auto& c : screen().columns) EXPECT_EQ(c.shapeBorderWidth, 2);
    EXPECT_EQ(view.focusCalls, (std::vector<bool>{false}));
    EXPECT_EQ(screen().labelMSG, "Appuyez sur ESPACE pour passer à la question suivante");
    EXPECT_TRUE(tMsg.on);
    EXPECT_FALSE(state().inProgress);

    // Every player answering early does not shorten the window.
    key(U' ');
    runDisplay();
    keys(U"&i");
    EXPECT_EQ(runAnswerWindow(), 31);
    EXPECT_EQ(screen().labelMSG, "Appuyez sur ESPACE pour terminer la partie");
}

TEST_F(PlayQuestionCycle, withoutTimeLimitTheWindowWaitsForEveryTakingPartPlayer) {
    setup.noTimeLimit = true;
    setup.speedFactor = 6.0f;
    start({makeQuestion("Q", {"a", "b", "c"})}, 2);
    key(U' ');
    EXPECT_EQ(tQuestion.ms, 8);
    runDisplay();
    EXPECT_FALSE(screen().shape1Visible);
    EXPECT_EQ(runAnswerWindow(200), 200);  // nobody answers: still open
    keys(U"123&");                         // player 3 does not take part
    EXPECT_EQ(runAnswerWindow(50), 50);
    EXPECT_EQ(tJingle.ms, 120);
    key(U'p');
    EXPECT_EQ(runAnswerWindow(), 1);
    EXPECT_EQ(view.focusCalls, (std::vector<bool>{true}));
    EXPECT_EQ(screen().columns[0].labelJoueurREP, "1");
    EXPECT_EQ(screen().columns[1].labelJoueurREP, "3");
}

TEST_F(PlayQuestionCycle, promptBlinksOneSecondOnOneSecondOff) {
    start({makeQuestion("Q", {"a", "b", "c"})});
    EXPECT_EQ(tMsg.ms, 1000);
    EXPECT_TRUE(screen().labelMSGVisible);
    tMsg.tick();
    EXPECT_FALSE(screen().labelMSGVisible);
    tMsg.tick();
    EXPECT_TRUE(screen().labelMSGVisible);
}

TEST_F(PlayQuestionCycle, spaceBarIsIgnoredUntilTheQuestionIsJudged) {
    start({makeQuestion("Q", {"a", "b", "c"})});
    key(U' ');
    key(U' ');  // pressed twice quickly on the last question
    EXPECT_EQ(state().currentNumber, 1);
    tQuestion.tick();
    key(U' ');
    runDisplay();
    key(U' ');  // answer window: not an answer key
    EXPECT_TRUE(tJingle.on);
    runAnswerWindow();
    EXPECT_FALSE(game->closed());
    EXPECT_EQ(dialogs.messages.size(), 1u);  // the welcome only
    key(U' ');
    EXPECT_TRUE(screen().rankingVisible);
}

TEST_F(PlayQuestionCycle, pictureQuestionsShowTheirPictureAtTheSizeCode) {
    std::filesystem::create_directory("BASE");
    auto pic = makeQuestion("Q", {"a", "b", "c"});
    pic.setTypeMedia(10);
    pic.setFileMedia("photo.jpg");
    auto big = pic;
    big.setTypeMedia(12);
    big.setFileMedia("../x.jpg");  // outside the media folder: never loaded
    auto video = pic;
    video.setTypeMedia(4);
    start({pic, big, video});

    key(U' ');
    tQuestion.tick();
    EXPECT_TRUE(screen().imageVisible);
    EXPECT_EQ(screen().imageFile, (std::filesystem::path("BASE") / "photo.jpg").string());
    EXPECT_EQ(screen().imageSizeCode, 0);
    EXPECT_EQ(beeper.beeps, 1);
    runDisplay();
    EXPECT_EQ(beeper.beeps, 1);  // once per question
    runAnswerWindow();
    EXPECT_TRUE(screen().imageVisible);  // stays while the answer is shown

    playQuestion();
    EXPECT_EQ(screen().imageSizeCode, 2);
    EXPECT_EQ(screen().imageFile, "");
    EXPECT_EQ(beeper.beeps, 1);

    key(U' ');
    tQuestion.tick();
    EXPECT_FALSE(screen().imageVisible);
    const auto before = sound.calls.size();
    runDisplay();
    runAnswerWindow();
    for (std::size_t i = before; i < sound.calls.size(); ++i)
        EXPECT_NE(sound.calls[i].file.find(".wav"), std::string::npos) << sound.calls[i].file;
}

TEST_F(PlayQuestionCycle, questionSoundPlaysEvenWithSoundsOff) {
    setup.soundOff = true;
    setup.bankName = "CINE MA.QZB";
    std::filesystem::create_directory("CINE MA");
    auto q = makeQuestion("Q", {"a", "b", "c"});
    q.setTypeMedia(2);
    q.setFileMedia("cri.wav");
    start({q});
    key(U' ');
    runDisplay();
    runAnswerWindow();
    ASSERT_EQ(sound.calls.size(), 1u);
    EXPECT_EQ(sound.calls[0].file, (std::filesystem::path("CINE MA") / "cri.wav").string());
    EXPECT_FALSE(sound.calls[0].wait);
    EXPECT_FALSE(screen().imageVisible);
}

// The help screens stop the game's timers; it goes on where it was once
// closed, by "Fermer" or by Escape, Enter or the space bar. Meanwhile keys
// neither answer nor start anything.
TEST_F(PlayQuestionCycle, timersWaitWhileAHelpScreenIsOpenAndGoOnAfterIt) {
    start({makeQuestion("Q", {"a", "b", "c"})});
    key(U' ');
    runDisplay();
    tJingle.tick();
    for (char32_t closer : {U'\x1b', U'\r', U' ', U'\0'}) {
        game->showKeysHelp();
        ASSERT_TRUE(screen().helpVisible);
        EXPECT_EQ(screen().helpTitle, "Touches pour jouer");
        EXPECT_FALSE(tQuestion.on || tJingle.on || tMsg.on || tPari.on);
        key(U'&');
        EXPECT_FALSE(state().players[0].answeredMark);
        if (closer == U'\0') game->closeHelp();
        else key(closer);
        EXPECT_FALSE(screen().helpVisible);
        EXPECT_TRUE(tJingle.on);
        EXPECT_FALSE(tQuestion.on || tMsg.on || tPari.on);
    }
    EXPECT_TRUE(dialogs.messages.size() == 1u);  // the welcome only
    EXPECT_EQ(runAnswerWindow(), 30);
}

}  // namespace
}  // namespace vornel::test

namespace vornel::test {
namespace {

// While the question is typed the players are told that answers are not
// taken yet; the answer window clears it; at the end of a limited window
// "Temps écoulé" names who did not answer. Without a time limit the
// window ends when all have answered: nothing to say.
TEST_F(PlayQuestionCycle, waitingAndTimeUpAreShown) {
    struct Case {
        bool noTimeLimit;
        std::u32string answers;
        std::string after;
    } cases[] = {
        {false, U"", "Temps écoulé — sans réponse\u00a0: ALICE, BOB"},
        {false, U"i", "Temps écoulé — sans réponse\u00a0: ALICE"},
        {false, U"&i", "Temps écoulé"},
        {true, U"&i", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        setup.noTimeLimit = c.noTimeLimit;
        start({makeQuestion("Q", {"a", "b", "c"})});
        EXPECT_EQ(screen().labelEtat, "");
        key(U' ');
        tQuestion.tick();
        EXPECT_EQ(screen().labelEtat, "Attendez le signal…");
        key(U'&');  // too early: not taken
        EXPECT_FALSE(state().players[0].answeredMark);
        runDisplay();
        EXPECT_EQ(screen().labelEtat, "");
        keys(c.answers);
        if (c.noTimeLimit) tJingle.tick();
        else runAnswerWindow();
        EXPECT_FALSE(tJingle.on);
        EXPECT_EQ(screen().labelEtat, c.after);
        key(U' ');
        EXPECT_EQ(screen().labelEtat, "");  // the next question (or the end) starts clean
    }
}

}  // namespace
}  // namespace vornel::test
