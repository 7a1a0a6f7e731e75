#pragma once
// What the programs take from the system, behind small interfaces: the
// logic calls these; the programs pass the real ones (PlatformQt.h) and the
// tests pass recorders (testing/Recorders.h). No Qt here.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vornel {

// One-shot sounds (WAV; also MIDI and MP3 for question media). A new sound
// replaces the one playing. With `wait`, returns when the sound has ended.
// A missing or unreadable file, or no audio device, is skipped silently.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const std::string& file, bool wait) = 0;
    virtual void stop() = 0;
};

// The menu tune: a MIDI file opened, played and stopped by command.
class MusicPlayer {
public:
    virtual ~MusicPlayer() = default;
    virtual void setFile(const std::string& file) = 0;
    virtual void open() = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
};

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

enum class WindowMode { Normal, Maximized, Minimized };

// Starting other programs without waiting for them.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // Starts `program` (a path; a relative one is taken from the folder of
    // the running program) detached, with `arguments` on its command line;
    // false when it is missing or cannot be started.
    virtual bool startDetached(const std::string& program, WindowMode mode,
                               const std::vector<std::string>& arguments) = 0;
    // Opens a web address in the user's browser.
    virtual bool openUrl(const std::string& url) = 0;
    // Opens a web address and calls `failed` when no browser could be
    // opened: at once, or later from the event loop when that is only known
    // once the program asked to open it has ended. By default openUrl's answer.
    virtual void openUrlWatched(const std::string& url, std::function<void()> failed) {
        if (!openUrl(url)) failed();
    }
};

// A document on the default printer (or a PDF file).
class Printer {
public:
    virtual ~Printer() = default;
    // False when there is no printer (the implementation has told the user).
    virtual bool beginDocument() = 0;
    virtual void setFontSize(int points) = 0;
    virtual void printLine(const std::string& line) = 0;
    virtual void endDocument() = 0;
};

enum class MsgButtons { Ok, OkCancel, YesNoCancel, YesNo };
enum class MsgIcon { None, Stop, Exclamation, Question, Information };
enum class MsgResult { Ok, Cancel, Yes, No };

// Modal message boxes and the input box.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgResult message(const std::string& text, const std::string& title,
                              MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None) = 0;
    // The same with the button that Enter presses chosen by the caller
    // (message() leaves that choice to the toolkit).
    virtual MsgResult messageWithDefault(const std::string& text, const std::string& title, MsgButtons buttons,
                                         MsgIcon icon, MsgResult defaultButton) {
        (void)defaultButton;
        return message(text, title, buttons, icon);
    }
    // The typed text, or nothing when cancelled.
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                                 const std::string& defaultText = {}) = 0;
};

// A periodic timer whose interval may change while it runs. The owner of
// the timer connects its tick to a handler with setHandler.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void setHandler(std::function<void()> handler) = 0;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
};

// Random numbers, seeded once by the program, with a fixed seed in tests.
class Random {
public:
    virtual ~Random() = default;
    // A uniformly drawn integer in [lo, hi].
    virtual int uniform(int lo, int hi) = 0;
    // A uniformly drawn number in [0, 1).
    virtual double unit() = 0;
};

// The services a program hands to its windows and logic; built once in
// main() (real ones) or in a test (recorders).
struct Services {
    SoundPlayer& sound;
    MusicPlayer& music;
    Beeper& beeper;
    ProgramLauncher& launcher;
    Dialogs& dialogs;
    Random& random;
    Printer* printer = nullptr;  // the editor's printer
};

}  // namespace vornel
