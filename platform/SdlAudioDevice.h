#pragma once
// The audio output shared by the one-shot sound player and the music
// player. SDL_mixer has one device and one music stream per process, so
// both players hold the same device and take turns on the music stream.

#include <memory>
#include <string>

namespace vornel {

class SdlAudioDevice {
public:
    // What to do when SDL can only open its "dummy" driver (a machine with
    // no sound card, the test runs): by default this counts as having no
    // device, so that every sound is skipped and nothing waits. Tests of the
    // mixing itself ask to play on the dummy driver, which keeps real time.
    enum class DummyDriver { Silent, Play };

    // The open device, shared while someone holds it; opened on first use.
    static std::shared_ptr<SdlAudioDevice> acquire(DummyDriver dummy = DummyDriver::Silent);

    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // True when sounds are mixed to an output; false means every sound is
    // skipped at once.
    bool audible() const { return m_audible; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy"...), empty
    // when none could be opened.
    const std::string& driver() const { return m_driver; }

    // The single music stream: the player that started the music playing
    // now. Taking it stops the music of the other player.
    void takeMusic(const void* owner);
    bool ownsMusic(const void* owner) const { return m_musicOwner == owner; }
    void releaseMusic(const void* owner);

private:
    explicit SdlAudioDevice(DummyDriver dummy);
    bool m_audible = false;
    bool m_sdlStarted = false;
    std::string m_driver;
    const void* m_musicOwner = nullptr;
};

}  // namespace vornel
