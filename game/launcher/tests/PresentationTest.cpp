#include <gtest/gtest.h>

#include <vector>

#include "InputSettings.h"
#include "Presentation.h"
#include "PresentationTexts.h"
#include "Recorders.h"
#include "TempDir.h"
#include "Text.h"
#include "TipsRotation.h"

namespace vornel {
namespace {

using test::FakeTimer;

// Records what the presentation asks the window to show.
class RecordingView : public PresentationView {
public:
    std::vector<std::string> gifFrames;
    std::vector<TwipRect> stars;
    std::vector<std::string> scrollFrames;
    std::optional<std::string> help;
    int surprises = 0;
    std::vector<std::string> tipsShown;
    std::vector<bool> ends;
    void showGifFrame(const std::string& file) override { gifFrames.push_back(file); }
    void placeStar(const TwipRect& rect) override { stars.push_back(rect); }
    void showScrollText(const std::string& text) override { scrollFrames.push_back(text); }
    void setHelpLine(const std::string& text) override { help = text; }
    void showSurprise() override { ++surprises; }
    void openTips(TipsRotation tips) override { tipsShown.push_back(tips.tip()); }
    void endProgram(bool soundPlaying) override { ends.push_back(soundPlaying); }
};

struct Fixture {
    test::RecordingSound sound;
    test::RecordingMusic music;
    test::RecordingBeeper beeper;
    test::RecordingLauncher launcher;
    test::RecordingDialogs dialogs;
    test::ScriptedRandom random;
    Services services{sound, music, beeper, launcher, dialogs, random};
    FakeTimer gif, star, scroll, conseil;
    PresentationState state;
    RecordingView view;
    GameSetup setup;
    GameOptions options;

    std::unique_ptr<Presentation> load(TwipRect starAt = {6000, 600, 0, 0},
                                       std::filesystem::path folder = {}) {
        return std::make_unique<Presentation>(state, view, PresentationTimers{gif, star, scroll, conseil},
                                              services, setup, options, starAt, std::move(folder));
    }
};

// --- Layout -----------------------------------------------------------

TEST(fitToScreen, scalesListedControlsAndPicksTheBackground) {
    const std::map<std::string, TwipRect> design = {
        {"CommandRUN", {6240, 9000, 3000, 600}},
        {"Frame1", {240, 1800, 4500, 3000}},
        {"Aide", {120, 10800, 15000, 500}},
        {"ImageEtoile", {6000, 600, 0, 0}},  // not moved by the layout
    };
    struct Case {
        int w, h;
        double xs, ys;
        const char* background;
        bool scaled;
        TwipRect run, frame1;
    };
    const Case cases[] = {
        {1024, 768, 1.0, 1.0, "imgmain1.jpg", false, {6240, 9000, 3000, 600}, {240, 1800, 4500, 3000}},
        {1280,
         1024,
         1.25,
         4.0 / 3.0,
         "imgmain2.jpg",
         false,
         {7800, 12000, 3000, 600},
         {300, 2400, 4500, 3000}},
        {1600,
         1200,
         1.5625,
         1.5625,
         "imgmain3.jpg",
         false,
         {9750, 14063, 3000, 600},
         {375, 2813, 4500, 3000}},
        // No picture of its own: the nearest width, scaled to fill; a tie
        // goes to the larger picture.
        {1152, 864, 1.125, 1.125, "imgmain2.jpg", true, {7020, 10125, 3000, 600}, {270, 2025, 4500, 3000}},
        {800, 600, 0.78125, 0.78125, "imgmain1.jpg", true, {4875, 7031, 3000, 600}, {188, 1406, 4500, 3000}},
        {1920,
         1080,
         1.875,
         1.40625,
         "imgmain3.jpg",
         true,
         {11700, 12656, 3000, 600},
         {450, 2531, 4500, 3000}},
        {1366, 768, 1.333984375, 1.0, "imgmain2.jpg", true, {8324, 9000, 3000, 600}, {320, 1800, 4500, 3000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const ScreenLayout layout = fitToScreen(c.w, c.h, design);
        EXPECT_DOUBLE_EQ(layout.xScale, c.xs);
        EXPECT_DOUBLE_EQ(layout.yScale, c.ys);
        EXPECT_EQ(layout.background, c.background);
        EXPECT_EQ(layout.scaledToFill, c.scaled);
        EXPECT_EQ(layout.rects.at("CommandRUN"), c.run);
        EXPECT_EQ(layout.rects.at("Frame1"), c.frame1);
        EXPECT_EQ(layout.rects.count("ImageEtoile"), 0u);
    }
}

// Up to the widest screen the rule names, the rule alone; beyond, the menu
// is scaled whole, centred between bands.
TEST(fitToScreen, menuScaledWholeBeyondTheNamedWidths) {
    struct Case {
        int w, h;
        bool scaled;
        double factor;
        int left, top;
    };
    const Case cases[] = {{1024, 768, false, 1.0, 0, 0},       {1280, 1024, false, 1.0, 0, 0},
                          {1600, 1200, false, 1.0, 0, 0},      {1366, 768, false, 1.0, 0, 0},
                          {1920, 1080, true, 1.40625, 240, 0}, {3840, 2160, true, 2.8125, 480, 0},
                          {2560, 1080, true, 1.40625, 560, 0}, {1920, 1440, true, 1.875, 0, 0},
                          {2048, 2048, true, 2.0, 0, 256},     {1920, 0, false, 1.0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const MenuScale s = menuScale(c.w, c.h);
        EXPECT_EQ(s.scaled, c.scaled);
        EXPECT_DOUBLE_EQ(s.factor, c.factor);
        EXPECT_EQ(s.left, c.left);
        EXPECT_EQ(s.top, c.top);
    }
}

// The menu's layout: the rule's own up to 1600 pixels; beyond, the 1024 x
// 768 layout with its picture scaled to fill the window.
TEST(fitToScreen, menuLayoutFollowsTheScale) {
    const std::map<std::string, TwipRect> design = {{"CommandRUN", {6600, 3450, 3000, 600}}};
    struct Case {
        int w, h;
        const char* background;
        bool scaledToFill;
        TwipRect run;
    };
    const Case cases[] = {{1280, 1024, "imgmain2.jpg", false, fitToScreen(1280, 1024, design).rects.at("CommandRUN")},
                          {800, 600, "imgmain1.jpg", true, fitToScreen(800, 600, design).rects.at("CommandRUN")},
                          {1920, 1080, "imgmain1.jpg", true, {6600, 3450, 3000, 600}},
                          {3840, 2160, "imgmain1.jpg", true, {6600, 3450, 3000, 600}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const ScreenLayout layout = menuLayout(c.w, c.h, design);
        EXPECT_EQ(layout.background, c.background);
        EXPECT_EQ(layout.scaledToFill, c.scaledToFill);
        EXPECT_EQ(layout.rects.at("CommandRUN"), c.run);
    }
}

// --- Animations -------------------------------------------------------

TEST(Presentation, timersRunAtTheirIntervalsAndTheTipsTimerWaits) {
    Fixture f;
    auto p = f.load();
    EXPECT_EQ(f.gif.interval(), 200);
    EXPECT_EQ(f.star.interval(), 100);
    EXPECT_EQ(f.scroll.interval(), 100);
    EXPECT_EQ(f.conseil.interval(), 10);
    EXPECT_TRUE(f.gif.enabled() && f.star.enabled() && f.scroll.enabled());
    EXPECT_FALSE(f.conseil.enabled());
}

TEST(Presentation, babyFramesCycleAndCarryOverToTheNextLoad) {
    Fixture f;
    auto p = f.load();
    for (int i = 0; i < 8; ++i) f.gif.tick();
    p = f.load();  // the menu comes back after a game
    f.gif.tick();
    const std::vector<std::string> expected = {"bebe150.gif", "bebe151.gif", "bebe152.gif",
                                               "bebe153.gif", "bebe154.gif", "bebe155.gif",
                                               "bebe150.gif", "bebe151.gif", "bebe152.gif"};
    EXPECT_EQ(f.view.gifFrames, expected);
}

TEST(Presentation, starGrowsShrinksAndReappearsAtARandomPlace) {
    Fixture f;
    f.random.ints = {3000, 1000};
    auto p = f.load({6000, 600, 0, 0});
    for (int i = 0; i < 22; ++i) f.star.tick();
    ASSERT_EQ(f.view.stars.size(), 22u);

    // Sizes: 0 to 400 twips in 11 ticks, back to 0 in 10, then growing anew.
    std::vector<int> sizes;
    for (const auto& s : f.view.stars) {
        EXPECT_EQ(s.width, s.height);
        sizes.push_back(s.width);
    }
    const std::vector<int> expected = {0,   40,  80,  120, 160, 200, 240, 280, 320, 360, 400,
                                       360, 320, 280, 240, 200, 160, 120, 80,  40,  0,   40};
    EXPECT_EQ(sizes, expected);
    // Moves up-left by 4 twips per step while growing (0+1+...+10 steps).
    EXPECT_EQ(f.view.stars[10].left, 6000 - 4 * 55);
    EXPECT_EQ(f.view.stars[10].top, 600 - 4 * 55);
    // Back by 4 per step while shrinking (9+...+1), then jumps to the
    // random place, not scaled to the screen.
    EXPECT_EQ(f.view.stars[19].left, 6000 - 4 * 55 + 4 * 45);
    EXPECT_EQ(f.view.stars[20].left, 2000 + 3000);
    EXPECT_EQ(f.view.stars[20].top, 120 + 1000);
    EXPECT_EQ(f.view.stars[21].left, 5000 - 4);
    EXPECT_EQ(f.view.stars[21].top, 1120 - 4);
}

TEST(Presentation, starDrawsItsPlaceOverTheWholeRange) {
    Fixture f;
    f.random.ints = {0, 0, 8999, 2299};
    auto p = f.load();
    for (int i = 0; i < 41; ++i) f.star.tick();
    EXPECT_EQ(f.view.stars[20].left, 2000);
    EXPECT_EQ(f.view.stars[20].top, 120);
    EXPECT_EQ(f.view.stars[40].left, 10999);
    EXPECT_EQ(f.view.stars[40].top, 2419);
}

TEST(Presentation, reloadingTheMenuMakesAShrinkingStarGrowFromItsStep) {
    Fixture f;
    auto p = f.load();
    for (int i = 0; i < 14; ++i) f.star.tick();  // shrinking, at step 6
    ASSERT_EQ(f.state.starDirection, -1);
    const int step = f.state.starStep;
    p = f.load();
    f.star.tick();
    f.star.tick();
    EXPECT_EQ(f.view.stars.back().width, (step + 1) * 40);
}

TEST(Presentation, scrollShowsThirtyCharactersThenWrapsAfterTenBlankTicks) {
    Fixture f;
    auto p = f.load();
    p->restartScroll();
    const std::string text = std::string(20, ' ') + kScrollMessage;
    const int length = static_cast<int>(charCount(text));

    f.scroll.tick();
    EXPECT_EQ(f.view.scrollFrames.back(), std::string(20, ' ') + leftChars(kScrollMessage, 10));
    for (int i = 1; i < length + 9; ++i) f.scroll.tick();
    ASSERT_EQ(f.view.scrollFrames.size(), static_cast<std::size_t>(length + 9));
    // Frames are 30 characters (not bytes), fewer near the end, then empty.
    for (int pos = 1; pos <= length + 9; ++pos) {
        const std::string& frame = f.view.scrollFrames[pos - 1];
        const int expected = std::max(0, std::min(30, length - pos + 1));
        EXPECT_EQ(static_cast<int>(charCount(frame)), expected) << "position " << pos;
    }
    EXPECT_EQ(f.view.scrollFrames[length - 1], " ");  // the message's final space
    // At position length + 10 nothing is shown and the scroll restarts.
    f.scroll.tick();
    EXPECT_EQ(f.view.scrollFrames.size(), static_cast<std::size_t>(length + 9));
    EXPECT_EQ(f.state.scrollPos, 1);
    f.scroll.tick();
    EXPECT_EQ(f.view.scrollFrames.back(), f.view.scrollFrames.front());
}

TEST(Presentation, restartScrollGoesBackToTheFirstPosition) {
    Fixture f;
    auto p = f.load();
    p->restartScroll();
    for (int i = 0; i < 17; ++i) f.scroll.tick();
    p->restartScroll();
    f.scroll.tick();
    EXPECT_EQ(f.view.scrollFrames.back(), f.view.scrollFrames.front());
}

// --- Help line, surprise, launches ------------------------------------

TEST(Presentation, helpLineFollowsTheMouse) {
    Fixture f;
    auto p = f.load();
    p->mouseMove(MenuControl::CommandRUN);
    ASSERT_TRUE(f.view.help);
    EXPECT_EQ(*f.view.help, kHelpCommandRUN);
    p->mouseMove(MenuControl::Frame3);
    EXPECT_EQ(*f.view.help, kHelpFrame3);
    // The surprise hot spot shows the picture and leaves the line alone.
    p->mouseMove(MenuControl::Label4);
    EXPECT_EQ(*f.view.help, kHelpFrame3);
    EXPECT_EQ(f.view.surprises, 1);
    p->mouseMove(MenuControl::Form);
    EXPECT_EQ(*f.view.help, "");
    EXPECT_EQ(f.beeper.beeps, 0);
}

TEST(Presentation, bonusHotSpotsBeepExplainAndLaunchWhenActive) {
    Fixture f;
    f.options.noBonus = false;
    auto p = f.load();
    p->mouseMove(MenuControl::Image3);
    EXPECT_EQ(f.beeper.beeps, 1);
    EXPECT_EQ(*f.view.help, kHelpImage3);
    p->mouseMove(MenuControl::Image4);
    EXPECT_EQ(f.beeper.beeps, 2);
    EXPECT_EQ(*f.view.help, kHelpImage4);

    p->startMirage();
    EXPECT_EQ(f.beeper.beeps, 2);
    p->startDriftsky();
    EXPECT_EQ(f.beeper.beeps, 3);  // after the launch
    ASSERT_EQ(f.launcher.started.size(), 2u);
    EXPECT_EQ(f.launcher.started[0].program, "mirage");
    EXPECT_EQ(f.launcher.started[0].mode, WindowMode::Maximized);
    EXPECT_EQ(f.launcher.started[1].program, "driftsky");
    EXPECT_EQ(f.launcher.started[1].mode, WindowMode::Maximized);
}

TEST(Presentation, bonusHotSpotsReactToNothingWhenSwitchedOff) {
    Fixture f;
    f.options.noBonus = true;
    auto p = f.load();
    p->mouseMove(MenuControl::Frame1);
    p->mouseMove(MenuControl::Image3);
    p->mouseMove(MenuControl::Image4);
    p->startMirage();
    p->startDriftsky();
    EXPECT_EQ(*f.view.help, kHelpFrame1);
    EXPECT_EQ(f.beeper.beeps, 0);
    EXPECT_TRUE(f.launcher.started.empty());
    // Switched on again in the options window, while the menu is open.
    f.options.noBonus = false;
    p->startMirage();
    EXPECT_EQ(f.launcher.started.size(), 1u);
}

TEST(Presentation, editorAndWebSiteAreLaunchedWithoutWaiting) {
    test::TempDir dir;
    Fixture f;
    f.setup.bankName = "BASE.QZB";
    auto p = f.load({}, dir.path());
    p->startEditor();
    p->openWebsite();
    ASSERT_EQ(f.launcher.started.size(), 1u);
    EXPECT_EQ(f.launcher.started[0].program, (dir.path() / "vorneleditor").string());
    EXPECT_EQ(f.launcher.started[0].mode, WindowMode::Maximized);
    EXPECT_EQ(f.launcher.started[0].arguments, std::vector<std::string>{"BASE.QZB"});
    ASSERT_EQ(f.launcher.urls.size(), 1u);
    EXPECT_EQ(f.launcher.urls[0], kWebUrl);
    EXPECT_TRUE(f.dialogs.messages.empty());

    // The bank chosen in the options while the menu is open is the one the
    // editor gets; without a bank the editor opens its own default.
    f.setup.bankName = "banques/CINEMA.QZB";
    p->startEditor();
    f.setup.bankName.clear();
    p->startEditor();
    ASSERT_EQ(f.launcher.started.size(), 3u);
    EXPECT_EQ(f.launcher.started[1].arguments, std::vector<std::string>{"banques/CINEMA.QZB"});
    EXPECT_TRUE(f.launcher.started[2].arguments.empty());

    // The opener started, then found no browser: told once it has ended.
    EXPECT_TRUE(f.dialogs.messages.empty());
    ASSERT_EQ(f.launcher.laterUrlFailures.size(), 1u);
    f.launcher.laterUrlFailures[0]();
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].title, "Site Internet");
    EXPECT_EQ(f.dialogs.messages[0].text,
              "Aucun navigateur n'a pu être ouvert. Adresse du site\u00A0: www.vornel.fr");
    EXPECT_EQ(f.dialogs.messages[0].buttons, MsgButtons::Ok);
    // The menu may be gone by then (a game started): the report needs
    // nothing of it.
    p->openWebsite();
    p.reset();
    f.launcher.laterUrlFailures[1]();
    EXPECT_EQ(f.dialogs.messages.size(), 2u);
}

TEST(Presentation, failedLaunchesOfTheEditorAndTheBrowserAreTold) {
    Fixture f;
    f.setup.bankName = "BASE.QZB";
    auto p = f.load();
    f.launcher.result = false;
    // No editor beside the game, or one that cannot be run.
    p->startEditor();
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].title, "Éditeur de questions");
    EXPECT_EQ(
        f.dialogs.messages[0].text,
        "L'éditeur n'a pas pu être lancé\u00A0: vorneleditor est introuvable dans le dossier du programme "
        "ou ne peut pas y être exécuté.");
    EXPECT_EQ(f.dialogs.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(f.dialogs.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(f.gif.enabled());

    // No opener could be started: told at once, with the address to type.
    p->openWebsite();
    ASSERT_EQ(f.dialogs.messages.size(), 2u);
    EXPECT_EQ(f.dialogs.messages[1].title, "Site Internet");
    EXPECT_EQ(f.dialogs.messages[1].text,
              "Aucun navigateur n'a pu être ouvert. Adresse du site\u00A0: www.vornel.fr");
    EXPECT_TRUE(f.launcher.laterUrlFailures.empty());
    EXPECT_TRUE(f.gif.enabled());
}

TEST(Presentation, quitPlaysTheLockUnlessSoundsAreOff) {
    test::TempDir dir;
    test::writeAll(dir / "Lock.WAV", {1, 2, 3});  // names match without regard to case
    Fixture f;
    auto p = f.load({}, dir.path());
    p->quitProgram();
    ASSERT_EQ(f.sound.calls.size(), 1u);
    EXPECT_EQ(f.sound.calls[0].file, (dir.path() / "Lock.WAV").string());
    EXPECT_FALSE(f.sound.calls[0].wait);
    EXPECT_EQ(f.view.ends, std::vector<bool>{true});

    f.setup.soundOff = true;
    p->quitProgram();
    EXPECT_EQ(f.sound.calls.size(), 1u);
    EXPECT_EQ(f.view.ends, (std::vector<bool>{true, false}));
}

// --- Opening of the tips window ---------------------------------------

TEST(Presentation, tipsTimerOpensTheWindowOnceWhenThereIsATip) {
    test::TempDir dir;
    test::writeAll(dir / "conseils.txt", {'U', 'n', '\r', '\n', 'D', 'e', 'u', 'x', '\r', '\n'});
    // Player 1 answers with A, Z, E: the players' key tips come first.
    InputSettings keys;
    ASSERT_TRUE(changeKey(keys.keys, 0, 1, {24, U'a', "A"}).accepted);
    ASSERT_TRUE(changeKey(keys.keys, 0, 2, {25, U'z', "Z"}).accepted);
    ASSERT_TRUE(changeKey(keys.keys, 0, 3, {26, U'e', "E"}).accepted);
    ASSERT_TRUE(writeInputSettings(keys, dir / "vornelgame.ini"));
    Fixture f;
    f.random.units = {0.0, 0.9};
    auto p = f.load({}, dir.path());
    p->startTipsTimer();
    EXPECT_TRUE(f.conseil.enabled());
    f.conseil.tick();
    EXPECT_FALSE(f.conseil.tick());  // stopped after its first tick
    EXPECT_EQ(f.view.tipsShown,
              std::vector<std::string>{"Le joueur 1 répond avec les touches A, Z et E du clavier."});
    p->startTipsTimer();
    f.conseil.tick();
    EXPECT_EQ(f.view.tipsShown.back(), "Deux");  // the fifth of three key tips and two of the file
}

TEST(Presentation, tipsTimerOpensNothingWithoutATipsFile) {
    test::TempDir dir;
    Fixture f;
    auto p = f.load({}, dir.path());
    p->startTipsTimer();
    f.conseil.tick();
    test::writeAll(dir / "conseils.txt", {});
    p->startTipsTimer();
    f.conseil.tick();
    EXPECT_TRUE(f.view.tipsShown.empty());
    EXPECT_FALSE(f.conseil.enabled());
    EXPECT_TRUE(f.dialogs.messages.empty());
}

}  // namespace
}  // namespace vornel
