#pragma once
// Test doubles of the platform interfaces: they record every call.

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Controllers.h"
#include "Platform.h"

namespace vornel::test {

class RecordingSound : public SoundPlayer {
public:
    struct Call {
        std::string file;
        bool wait;
    };
    std::vector<Call> calls;
    int stops = 0;
    void play(const std::string& file, bool wait) override { calls.push_back({file, wait}); }
    void stop() override { ++stops; }
    std::vector<std::string> files() const {
        std::vector<std::string> f;
        for (const auto& c : calls) f.push_back(c.file);
        return f;
    }
};

class RecordingMusic : public MusicPlayer {
public:
    std::vector<std::string> commands;  // "file:twinp.mid", "open", "play", "stop"
    void setFile(const std::string& file) override { commands.push_back("file:" + file); }
    void open() override { commands.push_back("open"); }
    void play() override { commands.push_back("play"); }
    void stop() override { commands.push_back("stop"); }
};

class RecordingBeeper : public Beeper {
public:
    int beeps = 0;
    void beep() override { ++beeps; }
};

class RecordingLauncher : public ProgramLauncher {
public:
    struct Start {
        std::string program;
        WindowMode mode;
        std::vector<std::string> arguments;
    };
    std::vector<Start> started;
    std::vector<std::string> urls;
    bool result = true;
    bool startDetached(const std::string& program, WindowMode mode,
                       const std::vector<std::string>& arguments) override {
        started.push_back({program, mode, arguments});
        return result;
    }
    bool openUrl(const std::string& url) override {
        urls.push_back(url);
        return result;
    }
    // A watched address whose launch succeeded keeps its failure report
    // here: calling it plays the opener failing later.
    std::vector<std::function<void()>> laterUrlFailures;
    void openUrlWatched(const std::string& url, std::function<void()> failed) override {
        if (openUrl(url))
            laterUrlFailures.push_back(std::move(failed));
        else
            failed();
    }
};

class RecordingPrinter : public Printer {
public:
    bool available = true;
    std::vector<std::string> lines;  // printed lines; "<font N>" for font changes
    int documents = 0, ended = 0;
    bool beginDocument() override {
        if (!available) return false;
        ++documents;
        return true;
    }
    void setFontSize(int points) override { lines.push_back("<font " + std::to_string(points) + ">"); }
    void printLine(const std::string& line) override { lines.push_back(line); }
    void endDocument() override { ++ended; }
};

// Records every message and answers from a queue (Ok when empty).
class RecordingDialogs : public Dialogs {
public:
    struct Message {
        std::string text, title;
        MsgButtons buttons;
        MsgIcon icon;
        std::optional<MsgResult> defaultButton = std::nullopt;  // when the caller chose one
    };
    std::vector<Message> messages;
    std::deque<MsgResult> answers;
    std::vector<std::string> prompts;
    std::deque<std::optional<std::string>> inputs;
    MsgResult message(const std::string& text, const std::string& title, MsgButtons buttons,
                      MsgIcon icon) override {
        messages.push_back({text, title, buttons, icon, std::nullopt});
        if (answers.empty())
            return buttons == MsgButtons::YesNoCancel || buttons == MsgButtons::YesNo ? MsgResult::Yes
                                                                                      : MsgResult::Ok;
        const MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    MsgResult messageWithDefault(const std::string& text, const std::string& title, MsgButtons buttons,
                                 MsgIcon icon, MsgResult defaultButton) override {
        const MsgResult r = message(text, title, buttons, icon);
        messages.back().defaultButton = defaultButton;
        return r;
    }
    std::optional<std::string> inputBox(const std::string& prompt, const std::string&,
                                        const std::string&) override {
        prompts.push_back(prompt);
        if (inputs.empty()) return std::nullopt;
        auto r = inputs.front();
        inputs.pop_front();
        return r;
    }
};

// A timer that never ticks by itself: tests call tick().
class FakeTimer : public Timer {
public:
    std::function<void()> handler;
    int ms = 0;
    bool on = false;
    void setHandler(std::function<void()> h) override { handler = std::move(h); }
    void setInterval(int v) override { ms = v; }
    int interval() const override { return ms; }
    void setEnabled(bool e) override { on = e; }
    bool enabled() const override { return on; }
    // Runs the handler when the timer is enabled, as a real tick would.
    bool tick() {
        if (!on || !handler) return false;
        handler();
        return true;
    }
};

// Random numbers from a fixed list, then from a fixed-seed engine.
class ScriptedRandom : public Random {
public:
    std::deque<int> ints;
    std::deque<double> units;
    int uniform(int lo, int hi) override {
        if (!ints.empty()) {
            int v = ints.front();
            ints.pop_front();
            return v < lo ? lo : (v > hi ? hi : v);
        }
        return lo + static_cast<int>((hi - lo + 1) * next());
    }
    double unit() override {
        if (!units.empty()) {
            double v = units.front();
            units.pop_front();
            return v;
        }
        return next();
    }

private:
    double next() {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(m_state >> 11) / 9007199254740992.0;
    }
    unsigned long long m_state = 12345;
};

// Controllers whose events the test scripts.
class ScriptedControllers : public ControllerSource {
public:
    std::vector<ControllerEvent> pending;
    std::vector<ControllerEvent> poll() override { return std::exchange(pending, {}); }
    void add(int device, const std::string& guid, const std::string& name) {
        pending.push_back({ControllerEvent::Kind::Added, device, guid, name, -1});
    }
    void remove(int device, const std::string& guid) {
        pending.push_back({ControllerEvent::Kind::Removed, device, guid, {}, -1});
    }
    void press(int device, int button, const std::string& guid = {}) {
        pending.push_back({ControllerEvent::Kind::Button, device, guid, {}, button});
    }
};

}  // namespace vornel::test
