#include "SdlMusicPlayer.h"

#include <filesystem>

#include "BankFiles.h"

namespace vornel {

SdlMusicPlayer::SdlMusicPlayer(std::shared_ptr<SdlAudioDevice> device) : m_device(std::move(device)) {}

SdlMusicPlayer::~SdlMusicPlayer() {
    m_device->forget(this);
    if (m_device->ready()) close();
}

void SdlMusicPlayer::setFile(const std::string& file) { m_file = file; }

void SdlMusicPlayer::close() {
    if (!m_music) return;
    stop();
    m_device->mixer().Mix_FreeMusic(m_music);
    m_music = nullptr;
}

void SdlMusicPlayer::open() {
    if (!m_device->ready()) {
        // The file is the one set at the time of the command.
        m_device->whenReady(this, [this, file = m_file] { openFile(file); });
        return;
    }
    openFile(m_file);
}

void SdlMusicPlayer::openFile(const std::string& file) {
    close();
    if (!m_device->audible() || file.empty()) return;
    const std::filesystem::path path = findFileNoCase(std::filesystem::path(file));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    m_music = m_device->mixer().Mix_LoadMUS(path.c_str());
}

void SdlMusicPlayer::play() {
    if (!m_device->ready()) {
        m_device->whenReady(this, [this] { play(); });
        return;
    }
    if (!m_music) return;
    m_device->takeMusic(this);
    if (m_device->mixer().Mix_PlayMusic(m_music, 1) != 0) m_device->releaseMusic(this);
}

void SdlMusicPlayer::stop() {
    if (!m_device->ready()) {
        m_device->whenReady(this, [this] { stop(); });
        return;
    }
    if (!m_device->ownsMusic(this)) return;
    m_device->mixer().Mix_HaltMusic();
    m_device->releaseMusic(this);
}

bool SdlMusicPlayer::playing() const {
    return m_music && m_device->ownsMusic(this) && m_device->mixer().Mix_PlayingMusic() != 0;
}

}  // namespace vornel
