#pragma once
// For the start benchmark (bench/StartBench.cpp): installed on a program
// started with VORNEL_QUIT_AFTER_FIRST_WINDOW set, it prints "first window"
// on the standard output once the first window has been painted, and quits.

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <cstdio>

namespace vornel {

class FirstWindowQuit : public QObject {
public:
    static void installIfAsked(QApplication& app) {
        if (qEnvironmentVariableIsSet("VORNEL_QUIT_AFTER_FIRST_WINDOW"))
            app.installEventFilter(new FirstWindowQuit(&app));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            m_seen = true;
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    std::fputs("first window\n", stdout);
                    std::fflush(stdout);
                    QApplication::closeAllWindows();
                    QApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    using QObject::QObject;
    bool m_seen = false;
};

}  // namespace vornel
