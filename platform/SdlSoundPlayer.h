#pragma once
// One-shot sounds on SDL2_mixer: WAV (and the other sample formats the mixer
// decodes) on a channel of their own, MIDI and MP3 on the music stream.
// One sound at a time: a new one stops the one playing. With `wait`, play()
// returns when the sound has ended, as the bet beeps need.
//
// Sounds asked for while the device is still coming up are played when it
// is up; a sound with `wait` waits for the device first.
//
// Nothing here ever stops the program: a missing or unreadable file, or no
// audio device, skips the sound and returns at once (the waiting form too).

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "Platform.h"
#include "SdlAudioDevice.h"

namespace vornel {

class SdlSoundPlayer : public SoundPlayer {
public:
    // By default the device comes up in the background (SdlAudioDevice.h).
    explicit SdlSoundPlayer(std::shared_ptr<SdlAudioDevice> device = SdlAudioDevice::acquireInBackground());
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    void play(const std::string& file, bool wait) override;
    void stop() override;

    bool audible() const { return m_device->audible(); }
    // True while the last sound started is still sounding.
    bool playing() const;
    // Length of the last sound started (zero when it was skipped).
    std::chrono::milliseconds lastLength() const { return m_lastLength; }

    // The longest wait for a sound whose length cannot be known.
    static constexpr std::chrono::seconds kMaxUnknownWait{30};

private:
    struct CachedChunk {
        Mix_Chunk* chunk = nullptr;
        std::filesystem::file_time_type stamp;
        std::uintmax_t size = 0;
    };
    const SdlMixerLibrary& mix() const { return m_device->mixer(); }
    Mix_Chunk* loadChunk(const std::filesystem::path& path);
    void freeCache();
    void waitForEnd();

    std::shared_ptr<SdlAudioDevice> m_device;
    std::map<std::filesystem::path, CachedChunk> m_cache;
    Mix_Chunk* m_uncached = nullptr;  // a large sound kept only while it plays
    Mix_Music* m_music = nullptr;     // the MIDI or MP3 sound playing
    bool m_onChannel = false;
    bool m_musicLengthKnown = false;
    std::chrono::steady_clock::time_point m_started;
    std::chrono::milliseconds m_lastLength{0};
};

}  // namespace vornel
