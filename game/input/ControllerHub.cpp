#include "ControllerHub.h"

#include <algorithm>

namespace vornel {
namespace {
ControllerHub* g_current = nullptr;
}

ControllerHub::ControllerHub(ControllerSource& source, QObject* parent) : QObject(parent), m_source(source) {
    g_current = this;
    m_timer.setInterval(15);
    connect(&m_timer, &QTimer::timeout, this, &ControllerHub::pollNow);
    m_timer.start();
}

ControllerHub::~ControllerHub() {
    if (g_current == this) g_current = nullptr;
}

ControllerHub* ControllerHub::current() { return g_current; }

void ControllerHub::pollNow() {
    for (const ControllerEvent& e : m_source.poll()) {
        if (e.kind == ControllerEvent::Kind::Added) m_plugged.push_back(e);
        if (e.kind == ControllerEvent::Kind::Removed)
            std::erase_if(m_plugged, [&](const ControllerEvent& p) { return p.device == e.device; });
        emit controllerEvent(e);
    }
}

}  // namespace vornel
