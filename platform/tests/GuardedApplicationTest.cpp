// An exception thrown in an event handler or a slot does not end the
// program: the event loop goes on.
#include <gtest/gtest.h>

#include <QTimer>

#include <stdexcept>

#include "PlatformQt.h"

namespace {

class Throwing : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("lecture impossible");
        return QObject::event(e);
    }
};

}  // namespace

TEST(GuardedApplication, exceptionsStopAtTheEventLoop) {
    static int argc = 1;
    static char name[] = "vornelgame";
    static char* argv[] = {name, nullptr};
    vornel::GuardedApplication app(argc, argv);

    Throwing object;
    QEvent user(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &user));

    // A timer's slot throws; the loop still reaches the next timer.
    bool after = false;
    QTimer::singleShot(0, &app, [] { throw std::logic_error("dans un minuteur"); });
    QTimer::singleShot(10, &app, [&] {
        after = true;
        QCoreApplication::quit();
    });
    EXPECT_EQ(app.exec(), 0);
    EXPECT_TRUE(after);
}
