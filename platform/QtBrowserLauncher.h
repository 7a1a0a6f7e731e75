#pragma once
// The game's launcher: QtLauncher, whose watched web addresses go, on Linux,
// to the desktop's opener program run by the game itself, so that an opener
// that finds no browser to start is noticed when it ends.

#include <functional>
#include <memory>
#include <string>

#include "PlatformQt.h"

namespace vornel {

class QtBrowserLauncher : public QtLauncher {
public:
    // `opener`: the program given the address as its only argument, looked
    // up in PATH when it is a bare name.
    explicit QtBrowserLauncher(std::string opener = "xdg-open");

    // `failed` is called when the opener cannot be started or ends with an
    // exit code other than 0 (or by a signal). Nothing waits for it.
    void openUrlWatched(const std::string& url, std::function<void()> failed) override;

    // Openers started and not ended yet.
    int running() const { return *m_running; }

private:
    std::string m_opener;
    std::shared_ptr<int> m_running = std::make_shared<int>(0);
};

}  // namespace vornel
