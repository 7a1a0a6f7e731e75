#pragma once
// The audio output shared by the one-shot sound player and the music
// player. SDL_mixer has one device and one music stream per process, so
// both players hold the same device and take turns on the music stream.
//
// The programs bring the device up in the background: once the first
// window has been painted, the mixer library loads and the device opens on
// a worker thread (trying the sound servers takes a while on some machines,
// too); the main thread takes the device over when it is up. Until then the
// players keep what they are asked to do and do it, in order, when the
// device is up (whenReady); a sound played with waiting first waits for the
// device (opening it at once if the worker has not begun).

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "SdlMixerLibrary.h"

namespace vornel {

class SdlAudioDevice : public std::enable_shared_from_this<SdlAudioDevice> {
public:
    // What to do when SDL can only open its "dummy" driver (a machine with
    // no sound card, the test runs): by default this counts as having no
    // device, so that every sound is skipped and nothing waits. Tests of the
    // mixing itself ask to play on the dummy driver, which keeps real time.
    enum class DummyDriver { Silent, Play };

    // The device shared while someone holds it, loaded and opened now when
    // no one holds it yet.
    static std::shared_ptr<SdlAudioDevice> acquire(DummyDriver dummy = DummyDriver::Silent);
    // The same, but a new device loads the library and opens on a worker
    // thread started once the first window has been painted
    // (afterFirstWindowShown), and the main thread's event loop takes it
    // over. Without a Qt application (no event loop to hand it over) it is
    // loaded and opened now.
    static std::shared_ptr<SdlAudioDevice> acquireInBackground(DummyDriver dummy = DummyDriver::Silent);

    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // True once the device is open (audible or not); false while the
    // library is still loading.
    bool ready() const { return m_ready; }
    // Waits until the device is up (main thread).
    void waitUntilReady();
    // Runs `action` once the device is open: now when it is, otherwise when
    // it opens, after the actions asked for before it. `owner` names the
    // asker for forget().
    void whenReady(const void* owner, std::function<void()> action);
    // Drops the waiting actions of `owner` (a player going away).
    void forget(const void* owner);

    // True when sounds are mixed to an output; false means every sound is
    // skipped at once (and, before the device is open, that it is not yet).
    bool audible() const { return m_audible; }
    // The mixer's functions; to be used only while audible().
    const SdlMixerLibrary& mixer() const { return *m_library; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy"...), empty
    // when none could be opened.
    const std::string& driver() const { return m_driver; }

    // The single music stream: the player that started the music playing
    // now. Taking it stops the music of the other player.
    void takeMusic(const void* owner);
    bool ownsMusic(const void* owner) const { return m_musicOwner == owner; }
    void releaseMusic(const void* owner);

private:
    struct Opened {
        const SdlMixerLibrary* library = nullptr;
        bool sdlStarted = false;
        bool audible = false;
        std::string driver;
    };
    // Loads the library and opens the device; any thread.
    static Opened open(DummyDriver dummy);
    explicit SdlAudioDevice(DummyDriver dummy);
    // Starts the worker once the first window has been painted.
    void startLoading();
    // Starts the worker now.
    void startLoader();
    // Main thread: takes the worker's device over.
    void takeOver();
    void adopt(Opened opened);

    DummyDriver m_dummy;
    bool m_ready = false;
    bool m_audible = false;
    bool m_sdlStarted = false;
    const SdlMixerLibrary* m_library = nullptr;
    std::thread m_loader;
    Opened m_fromLoader;  // written by the worker, read after joining it
    std::vector<std::pair<const void*, std::function<void()>>> m_waiting;
    std::string m_driver;
    const void* m_musicOwner = nullptr;
};

}  // namespace vornel
