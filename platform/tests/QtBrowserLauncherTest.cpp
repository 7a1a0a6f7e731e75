// The game's web-site launch: the opener program is run with the address
// and its end is watched. Fake openers (shell scripts in a temporary folder)
// stand for xdg-open.

#include <QtTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "QtBrowserLauncher.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using namespace vornel;

namespace {

// A fake opener: writes how many arguments it got and the first one, waits
// while a file "hold" exists beside it, then runs `end`.
fs::path writeOpener(const test::TempDir& dir, const std::string& end, bool executable = true) {
    const fs::path script = dir / "opener";
    std::ofstream(script) << "#!/bin/sh\n"
                          << "printf '%s|%s' \"$#\" \"$1\" > '" << (dir / "args").string() << "'\n"
                          << "while [ -e '" << (dir / "hold").string() << "' ]; do sleep 0.02; done\n"
                          << end << "\n";
    fs::permissions(script,
                    executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    return script;
}

std::string contents(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

class QtBrowserLauncherTest : public QObject {
    Q_OBJECT
private slots:
    void theOpenersEndDecides_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<bool>("failed");
        QTest::newRow("a browser came up") << "exit 0" << true << false;
        QTest::newRow("no browser found") << "exit 3" << true << true;
        QTest::newRow("killed") << "kill -9 $$" << true << true;
        QTest::newRow("opener not executable") << "exit 0" << false << true;
    }
    void theOpenersEndDecides() {
        QFETCH(QString, end);
        QFETCH(bool, executable);
        QFETCH(bool, failed);
        test::TempDir dir;
        QtBrowserLauncher launcher(writeOpener(dir, end.toStdString(), executable).string());
        int failures = 0;
        launcher.openUrlWatched("https://www.vornel.fr", [&failures] { ++failures; });
        QTRY_COMPARE(launcher.running(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(failures, failed ? 1 : 0);
        if (executable) QCOMPARE(contents(dir / "args"), std::string("1|https://www.vornel.fr"));
    }

    void aMissingOpenerIsAFailure() {
        test::TempDir dir;
        QtBrowserLauncher launcher((dir / "no-opener-here").string());
        int failures = 0;
        launcher.openUrlWatched("https://www.vornel.fr", [&failures] { ++failures; });
        QTRY_COMPARE(failures, 1);
        QCOMPARE(launcher.running(), 0);
    }

    // The address reaches the opener as one word, never through a shell;
    // the caller does not wait for the opener.
    void theAddressIsOneArgumentAndNothingWaits() {
        test::TempDir dir;
        std::ofstream(dir / "hold") << "";
        QtBrowserLauncher launcher(writeOpener(dir, "exit 5").string());
        int failures = 0;
        const std::string url = "https://www.vornel.fr/a b;touch '" + (dir / "injected").string() + "'";
        launcher.openUrlWatched(url, [&failures] { ++failures; });
        QCOMPARE(launcher.running(), 1);
        QTRY_VERIFY(fs::exists(dir / "args"));
        QCOMPARE(failures, 0);
        fs::remove(dir / "hold");
        QTRY_COMPARE(failures, 1);
        QCOMPARE(launcher.running(), 0);
        QCOMPARE(contents(dir / "args"), "1|" + url);
        QVERIFY(!fs::exists(dir / "injected"));
    }
};

QTEST_MAIN(QtBrowserLauncherTest)
#include "QtBrowserLauncherTest.moc"
