#pragma once
// The controllers as the windows see them: polls a ControllerSource on the
// event loop and hands every event to the windows that listen. The program
// makes one hub over SDL and registers it; windows find it with current()
// (none in a program or test that made none: no controllers then).

#include <QObject>
#include <QTimer>
#include <vector>

#include "Controllers.h"

class QKeyEvent;

namespace vornel {

class ControllerHub : public QObject {
    Q_OBJECT
public:
    explicit ControllerHub(ControllerSource& source, QObject* parent = nullptr);
    ~ControllerHub() override;

    static ControllerHub* current();
    // The devices plugged in now, as Added events (for a window that opens).
    const std::vector<ControllerEvent>& plugged() const { return m_plugged; }
    // Reads the source now (the timer does it every 15 ms).
    void pollNow();

signals:
    void controllerEvent(const vornel::ControllerEvent& e);

private:
    ControllerSource& m_source;
    QTimer m_timer;
    std::vector<ControllerEvent> m_plugged;
};

}  // namespace vornel
