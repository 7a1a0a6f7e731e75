// Work put off until the first window shows: the gate itself, and the sound
// device whose loading waits behind it. A fresh application: no window has
// been painted when the tests begin, and they run in this order.

#include <QApplication>
#include <QWidget>
#include <QtTest>

#include <cmath>
#include <memory>
#include <vector>

#include "PlatformQt.h"
#include "SdlAudioDevice.h"
#include "SdlSoundPlayer.h"
#include "TempDir.h"
#include "WavWriter.h"

using namespace vornel;

class FirstWindowTest : public QObject {
    Q_OBJECT
private slots:
    void gateOpensOnceAWindowIsPainted() {
        FirstWindowGate gate(60000);
        std::vector<int> done;
        gate.add([&] { done.push_back(1); });
        gate.add([&] { done.push_back(2); });
        QTest::qWait(50);
        QVERIFY(done.empty());
        QWidget window;
        window.resize(200, 100);
        window.show();
        QTRY_COMPARE(done, (std::vector<int>{1, 2}));
        gate.add([&] { done.push_back(3); });
        QCOMPARE(done, (std::vector<int>{1, 2, 3}));
    }

    void gateOpensAfterItsLongestWaitWithoutAnyWindow() {
        FirstWindowGate gate(100);
        bool done = false;
        gate.add([&] { done = true; });
        QVERIFY(!done);
        QTRY_VERIFY_WITH_TIMEOUT(done, 3000);
    }

    // Before any window is painted the device is not loading yet; a sound
    // that must be waited for opens it at once, and the gate opening later
    // leaves it as it is.
    void soundWaitedForBeforeTheFirstWindowOpensTheDeviceAtOnce() {
        test::TempDir dir;
        const int rate = 22050;
        assetgen::Signal tone(rate * 3 / 10);
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = static_cast<float>(0.25 * std::sin(i * 2 * M_PI * 440 / rate));
        test::writeAll(dir / "short.wav", assetgen::encodeWav(tone, rate));

        auto device = SdlAudioDevice::acquireInBackground(SdlAudioDevice::DummyDriver::Play);
        SdlSoundPlayer sound(device);
        QTest::qWait(500);  // long enough for a worker to have loaded the mixer
        QVERIFY(!device->ready());
        sound.play((dir / "short.wav").string(), true);
        QVERIFY(device->ready());
        if (device->audible()) QCOMPARE(sound.lastLength(), std::chrono::milliseconds(300));
        const std::string driver = device->driver();
        QTest::qWait(1500);  // the gate opens
        QVERIFY(device->ready());
        QCOMPARE(device->driver(), driver);
    }
};

QTEST_MAIN(FirstWindowTest)
#include "FirstWindowTest.moc"
