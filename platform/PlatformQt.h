#pragma once
// The real platform on Qt (timers, message boxes, beep, launches). Sound,
// music and printing live in their own files.

#include <QObject>
#include <QTimer>

#include "Platform.h"

class QApplication;
class QWidget;

namespace vornel {

// Loads the French translation of Qt's standard buttons, chooses the
// folder the program works in (ProgramFolder.h: its own folder, or the
// user's, made or completed from the installed data) and makes it the
// working directory. Messages are titled with the application's name.
// False when the program cannot start, after telling the user why.
bool setUpApplication(QApplication& app);
// The French translation of Qt's standard buttons ("Oui", "Annuler").
void installFrenchTranslation(QApplication& app);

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
