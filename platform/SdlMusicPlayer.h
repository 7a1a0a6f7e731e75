#pragma once
// The menu tune on SDL2_mixer's music stream (MIDI through the General MIDI
// sound font): a file name, then the commands "open", "play" and "stop".
// The tune is played once. Missing files and a missing audio device make
// every command do nothing. Commands given while the device is still coming
// up are carried out, in order, when it is up.

#include <memory>
#include <string>

#include "Platform.h"
#include "SdlAudioDevice.h"

namespace vornel {

class SdlMusicPlayer : public MusicPlayer {
public:
    // By default the device comes up in the background (SdlAudioDevice.h).
    explicit SdlMusicPlayer(std::shared_ptr<SdlAudioDevice> device = SdlAudioDevice::acquireInBackground());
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
    void openFile(const std::string& file);
    void close();
    std::shared_ptr<SdlAudioDevice> m_device;
    std::string m_file;
    Mix_Music* m_music = nullptr;
};

}  // namespace vornel
