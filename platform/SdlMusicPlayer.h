#pragma once
// The menu tune on SDL2_mixer's music stream (MIDI through the General MIDI
// sound font): a file name, then the commands "open", "play" and "stop".
// The tune is played once. Missing files and a missing audio device make
// every command do nothing.

#include <memory>
#include <string>

#include "Platform.h"
#include "SdlAudioDevice.h"

typedef struct _Mix_Music Mix_Music;

namespace vornel {

class SdlMusicPlayer : public MusicPlayer {
public:
    explicit SdlMusicPlayer(std::shared_ptr<SdlAudioDevice> device = SdlAudioDevice::acquire());
    ~SdlMusicPlayer() override;
    SdlMusicPlayer(const SdlMusicPlayer&) = delete;
    SdlMusicPlayer& operator=(const SdlMusicPlayer&) = delete;

    void setFile(const std::string& file) override;
    void open() override;
    void play() override;
    void stop() override;

    // True once "open" has loaded the file set.
    bool isOpen() const { return m_music != nullptr; }
    bool playing() const;

private:
    void close();
    std::shared_ptr<SdlAudioDevice> m_device;
    std::string m_file;
    Mix_Music* m_music = nullptr;
};

}  // namespace vornel
