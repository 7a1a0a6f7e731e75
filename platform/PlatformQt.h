#pragma once
// The real platform on Qt (timers, message boxes, beep, launches). Sound,
// music and printing live in their own files.

#include <QApplication>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <vector>

#include "FrenchLocale.h"
#include "Platform.h"

namespace vornel {

// Made before the application (a base of GuardedApplication): the C
// library takes the user's locale, then the environment is made French for
// dates and messages (FrenchLocale.h) while Qt reads it. When the system
// lacks the French locale, Qt's own setlocale call fails and leaves the
// user's. restoreEnvironment() gives back the user's variables, so that
// programs started later get them.
class FrenchLocaleForQt {
protected:
    FrenchLocaleForQt();
    void restoreEnvironment();

private:
    std::vector<VariableChange> m_undo;
};

// The application of both programs. Qt's system locale is French (sizes
// and dates in the file dialogs). No exception leaves an event handler
// or a slot into Qt's event loop (which cannot carry one): it is written to
// the standard error and the event counts as not handled.
class GuardedApplication : private FrenchLocaleForQt, public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The picture of a file, or a null picture when the file is missing, is not
// a regular file (a FIFO would block the reader) or is not a picture.
QPixmap pictureFile(const std::filesystem::path& file);
// The same as an image: a worker thread may read it.
QImage pictureImage(const std::filesystem::path& file);

// Loads the French translation of Qt's standard buttons, chooses the
// folder the program works in (ProgramFolder.h: its own folder, or the
// user's, made or completed from the installed data) and makes it the
// working directory. Messages are titled with the application's name.
// False when the program cannot start, after telling the user why.
bool setUpApplication(QApplication& app);
// The French translation of Qt's standard buttons ("Oui", "Annuler").
void installFrenchTranslation(QApplication& app);

// Runs `work` on the main thread once a first window of the program has
// been painted: work that the first window must not wait for (starting the
// sound, the controllers). After a second without any window painted, it
// runs anyway; in a program without windows (no QApplication), it runs now.
void afterFirstWindowShown(std::function<void()> work);

// Gives the application's windows the picture of `file` as their icon, once
// the first window shows (reading it does not hold that window back).
void setWindowIconOnceShown(const std::filesystem::path& file);

// The work waiting for the first painted window of the application
// (afterFirstWindowShown keeps one gate for each application).
class FirstWindowGate : public QObject {
public:
    explicit FirstWindowGate(int longestWaitMs = 1000);
    // Runs `work` now when the gate is open, else when it opens, after the
    // work added before it.
    void add(std::function<void()> work);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();

    bool m_open = false;
    QTimer m_longestWait;
    std::vector<std::function<void()>> m_waiting;
};

class QtTimer : public Timer {
public:
    QtTimer();
    void setHandler(std::function<void()> handler) override;
    void setInterval(int ms) override;
    int interval() const override;
    void setEnabled(bool enabled) override;
    bool enabled() const override;
    QTimer& qtimer() { return m_timer; }

private:
    QTimer m_timer;
    std::function<void()> m_handler;
};

// The window a user sees in front of `owner`: `owner` itself, or the last
// shown of its visible child windows, followed down (a chooser of the
// options window of the main menu).
QWidget* frontWindowOf(QWidget* owner);

// While `owner` is disabled behind a window of its own, or that window is
// modal (the options window over the main menu, a tool window over the
// editor, the tips window), a click that makes
// `owner` the active window gives the activation to that window instead:
// the keyboard never lands on a window that takes no input.
void passActivationToOwnedWindows(QWidget& owner);

// Message boxes and the input box belong to the window the user is acting
// in: the modal window in front, else the active window, else the front
// window of the program's main window (`parent`). When the box closes, that
// window is made the active window again.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    // The program's main window of the moment.
    void setParent(QWidget* parent) { m_parent = parent; }
    // The window the next box would belong to.
    QWidget* ownerForNextBox() const;
    MsgResult message(const std::string& text, const std::string& title, MsgButtons buttons,
                      MsgIcon icon) override;
    MsgResult messageWithDefault(const std::string& text, const std::string& title, MsgButtons buttons,
                                 MsgIcon icon, MsgResult defaultButton) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;

private:
    MsgResult show(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon,
                   std::optional<MsgResult> defaultButton);
    QPointer<QWidget> m_parent;
};

class QtBeeper : public Beeper {
public:
    void beep() override;
};

class QtLauncher : public ProgramLauncher {
public:
    bool startDetached(const std::string& program, WindowMode mode,
                       const std::vector<std::string>& arguments) override;
    bool openUrl(const std::string& url) override;
};

}  // namespace vornel
