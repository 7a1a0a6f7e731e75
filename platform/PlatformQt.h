#pragma once
// The real platform on Qt (timers, message boxes, beep, launches). Sound,
// music and printing live in their own files.

#include <QApplication>
#include <QObject>
#include <QPixmap>
#include <QTimer>

#include <filesystem>

#include "Platform.h"

class QWidget;

namespace vornel {

// The application of both programs. No exception leaves an event handler
// or a slot into Qt's event loop (which cannot carry one): it is written to
// the standard error and the event counts as not handled.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

// The picture of a file, or a null picture when the file is missing, is not
// a regular file (a FIFO would block the reader) or is not a picture.
QPixmap pictureFile(const std::filesystem::path& file);

// Makes the folder of the executable the working directory (the program
// folder) and loads the French translation of Qt's standard buttons.
void setUpApplication(QApplication& app);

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

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    MsgResult message(const std::string& text, const std::string& title, MsgButtons buttons,
                      MsgIcon icon) override;
    MsgResult messageWithDefault(const std::string& text, const std::string& title, MsgButtons buttons,
                                 MsgIcon icon, MsgResult defaultButton) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;

private:
    MsgResult show(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon,
                   std::optional<MsgResult> defaultButton);
    QWidget* m_parent;
};

class QtBeeper : public Beeper {
public:
    void beep() override;
};

class QtLauncher : public ProgramLauncher {
public:
    bool startDetached(const std::string& program, WindowMode mode) override;
    bool openUrl(const std::string& url) override;
};

}  // namespace vornel
