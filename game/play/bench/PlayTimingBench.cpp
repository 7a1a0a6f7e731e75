// Timing of the real play window: its precise timers drive the typing of a
// 150-character question and whole answer windows, at an answer delay of 60
// and of 30 ms. Prints the measured typing interval against the display
// timer's interval and the answer-window duration against 31 ticks of the
// delay. A tick late by more than half an interval is counted as late; a
// precise timer makes up for it with the next one, unless it is late by a
// whole interval or more, when the tick is dropped and the pace slips by
// one interval: dropped ticks are counted from the measured durations.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise
// (e.g. under xvfb-run with QT_QPA_PLATFORM=xcb). Sound effects go to a
// recorder, message boxes are answered at once.

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PlayWindow.h"
#include "PlayRules.h"
#include "Recorders.h"
#include "TempDir.h"
#include "TestQuestions.h"

using namespace vornel;
using Clock = std::chrono::steady_clock;

namespace {

struct Sample {
    double ms;  // since the space bar
    int questionNumber;
    std::size_t typed;  // characters of the question shown
    bool answerWindow;  // the time bar is shown
    int count;          // jingle count
};

struct Result {
    double typingMean = 0, typingIdeal = 0;
    int typingLate = 0, typingIntervals = 0, typingDropped = 0;
    double window = 0, windowIdeal = 0;
    int jingleTicks = 0, jingleLate = 0, jingleDropped = 0;
};

std::size_t chars(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// One game of two questions at `delay`; returns the measures of each.
std::vector<Result> run(int delay) {
    test::TempDir dir;
    dir.enter();
    const std::string question(150, 'x');
    std::string spaced;
    for (std::size_t i = 0; i < question.size(); ++i)
        spaced += (i % 7 == 6) ? ' ' : 'a' + static_cast<char>(i % 26);
    test::writeBank("BASE.TMP", {test::makeQuestion(spaced, {"un", "deux", "trois"}),
                                 test::makeQuestion(spaced, {"un", "deux", "trois"})});
    test::RecordingSound sound;
    test::RecordingMusic music;
    test::RecordingBeeper beeper;
    test::RecordingLauncher launcher;
    test::RecordingDialogs dialogs;
    test::ScriptedRandom random;
    Services services{sound, music, beeper, launcher, dialogs, random};
    GameSetup setup;
    setup.bankName = "BASE.QZB";
    setup.playerNames = {"ALICE     ", "", ""};
    setup.questionCount = 2;
    setup.answerDelay = delay;
    setup.speedFactor = 60.0f / static_cast<float>(delay);
    GameOptions options;

    PlayWindow form(setup, options, services);
    const PlayGame& game = form.game();
    std::vector<Sample> samples;
    Clock::time_point start;
    QObject::connect(&form, &PlayWindow::refreshed, [&] {
        if (game.state().currentNumber == 0) return;
        samples.push_back({std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                           game.state().currentNumber, chars(game.screen().textQuestion),
                           game.screen().shape1Visible, game.state().elapsed});
    });
    form.show();
    QEventLoop loop;
    int spaces = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (dialogs.messages.empty() || game.state().inProgress) return;
        if (game.state().currentNumber == spaces && game.state().currentNumber < 2) {
            if (spaces == 0) start = Clock::now();
            ++spaces;
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
            QApplication::sendEvent(&form, &key);
        } else if (game.state().currentNumber == 2 && !game.screen().shape1Visible &&
                   game.screen().labelMSG.find("terminer") != std::string::npos) {
            loop.quit();
        }
    });
    driver.start(100);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();

    std::vector<Result> results;
    const int interval = displayInterval(setup.speedFactor);
    for (int number = 1; number <= 2; ++number) {
        Result r;
        r.typingIdeal = interval;
        double firstChar = -1, lastChar = -1, previous = -1;
        std::size_t typed = 0;
        double windowStart = -1, windowEnd = -1, lastTick = -1;
        bool open = false;
        for (const Sample& s : samples) {
            if (s.questionNumber != number) continue;
            if (s.typed > typed) {
                if (firstChar < 0) firstChar = s.ms;
                // Characters of one phase follow one per tick.
                if (previous >= 0 && s.typed > 1) {
                    ++r.typingIntervals;
                    if (s.ms - previous > 1.5 * interval) ++r.typingLate;
                }
                previous = lastChar = s.ms;
                typed = s.typed;
            }
            if (s.answerWindow && !open) {
                open = true;
                windowStart = lastTick = s.ms;
            } else if (open) {
                ++r.jingleTicks;
                const double expected = r.jingleTicks == 1 && number == 1 ? kFirstJingleInterval : delay;
                if (s.ms - lastTick > expected * 1.5) ++r.jingleLate;
                lastTick = s.ms;
                if (!s.answerWindow) {
                    windowEnd = s.ms;
                    open = false;
                }
            }
        }
        r.typingMean = typed > 1 ? (lastChar - firstChar) / static_cast<double>(typed - 1) : 0;
        r.typingDropped =
            static_cast<int>(std::lround((lastChar - firstChar) / interval)) - static_cast<int>(typed - 1);
        r.window = windowEnd - windowStart;
        // The game's first answer window waits 120 ms for its first tick.
        r.windowIdeal = number == 1 ? kFirstJingleInterval + 30.0 * delay : 31.0 * delay;
        r.jingleDropped = static_cast<int>(std::lround((r.window - r.windowIdeal) / delay));
        results.push_back(r);
    }
    return results;
}

double gap(double measured, double ideal) { return ideal > 0 ? 100.0 * (measured - ideal) / ideal : 0; }

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    QApplication app(argc, argv);
    bool ok = true;
    std::printf("%-5s %-3s %-27s %-17s %-28s %s\n", "delay", "q.", "typing interval (ideal)",
                "late/ticks drop", "answer window (ideal)", "ticks late drop");
    for (int delay : {60, 30}) {
        const auto results = run(delay);
        for (std::size_t i = 0; i < results.size(); ++i) {
            const Result& r = results[i];
            const double typingGap = gap(r.typingMean, r.typingIdeal),
                         windowGap = gap(r.window, r.windowIdeal);
            std::printf(
                "%-5d %-3zu %6.2f ms (%3.0f) %+6.2f%%   %2d/%-3d %4d      %7.1f ms (%5.0f) %+6.2f%%  %5d %4d "
                "%4d\n",
                delay, i + 1, r.typingMean, r.typingIdeal, typingGap, r.typingLate, r.typingIntervals,
                r.typingDropped, r.window, r.windowIdeal, windowGap, r.jingleTicks, r.jingleLate,
                r.jingleDropped);
            ok = ok && std::fabs(typingGap) <= 2 && std::fabs(windowGap) <= 2 && r.typingDropped == 0 &&
                 r.jingleDropped == 0 && r.jingleTicks == 31;
        }
    }
    std::printf("%s\n",
                ok ? "within 2% of the ideal, no dropped tick" : "OUTSIDE the 2% target or dropped ticks");
    return ok ? 0 : 1;
}
