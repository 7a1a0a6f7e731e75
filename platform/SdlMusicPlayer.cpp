#include "SdlMusicPlayer.h"

#include <SDL_mixer.h>

#include <filesystem>

#include "BankFiles.h"

namespace vornel {

SdlMusicPlayer::SdlMusicPlayer(std::shared_ptr<SdlAudioDevice> device) : m_device(std::move(device)) {}

SdlMusicPlayer::~SdlMusicPlayer() { close(); }

void SdlMusicPlayer::setFile(const std::string& file) { m_file = file; }

void SdlMusicPlayer::close() {
    if (!m_music) return;
    stop();
    Mix_FreeMusic(m_music);
    m_music = nullptr;
}

void SdlMusicPlayer::open() {
    close();
    if (!m_device->audible() || m_file.empty()) return;
    const std::filesystem::path path = findFileNoCase(std::filesystem::path(m_file));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    m_music = Mix_LoadMUS(path.c_str());
}

void SdlMusicPlayer::play() {
    if (!m_music) return;
    m_device->takeMusic(this);
    if (Mix_PlayMusic(m_music, 1) != 0) m_device->releaseMusic(this);
}

void SdlMusicPlayer::stop() {
    if (!m_device->ownsMusic(this)) return;
    Mix_HaltMusic();
    m_device->releaseMusic(this);
}

bool SdlMusicPlayer::playing() const {
    return m_music && m_device->ownsMusic(this) && Mix_PlayingMusic() != 0;
}

}  // namespace vornel
