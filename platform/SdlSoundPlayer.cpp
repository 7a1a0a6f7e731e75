#include "SdlSoundPlayer.h"

#include "BankFiles.h"
#include "SoundFileInfo.h"

namespace vornel {

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {
constexpr int kChannel = 0;
// Sounds up to this size stay decoded in memory: the key clicks come many
// times a second.
constexpr std::uintmax_t kCacheableSize = 1u << 20;
constexpr std::size_t kCacheEntries = 32;
// The mixer's buffer adds a little time after the last sample is handed out.
constexpr milliseconds kTail{60};

milliseconds chunkLength(const SdlMixerLibrary& mix, const Mix_Chunk* chunk) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || !mix.Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0) return {};
    const int bytesPerFrame = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    return milliseconds(std::int64_t(chunk->alen) * 1000 / (std::int64_t(freq) * bytesPerFrame));
}
}  // namespace

SdlSoundPlayer::SdlSoundPlayer(std::shared_ptr<SdlAudioDevice> device) : m_device(std::move(device)) {}

SdlSoundPlayer::~SdlSoundPlayer() {
    m_device->forget(this);
    if (!m_device->ready()) return;
    stop();
    freeCache();
}

void SdlSoundPlayer::stop() {
    if (!m_device->ready()) {
        m_device->whenReady(this, [this] { stop(); });
        return;
    }
    if (!m_device->audible()) return;
    if (m_onChannel) mix().Mix_HaltChannel(kChannel);
    m_onChannel = false;
    if (m_uncached) {
        mix().Mix_FreeChunk(m_uncached);
        m_uncached = nullptr;
    }
    if (m_music) {
        if (m_device->ownsMusic(this)) mix().Mix_HaltMusic();
        mix().Mix_FreeMusic(m_music);
        m_music = nullptr;
        m_device->releaseMusic(this);
    }
}

void SdlSoundPlayer::freeCache() {
    if (m_device->audible()) mix().Mix_HaltChannel(kChannel);
    m_onChannel = false;
    for (auto& [path, entry] : m_cache) mix().Mix_FreeChunk(entry.chunk);
    m_cache.clear();
}

Mix_Chunk* SdlSoundPlayer::loadChunk(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return nullptr;
    const auto stamp = fs::last_write_time(path, ec);
    if (size > kCacheableSize) {
        m_uncached = mix().Mix_LoadWAV(path.c_str());
        return m_uncached;
    }
    auto it = m_cache.find(path);
    if (it != m_cache.end()) {
        if (it->second.size == size && it->second.stamp == stamp) return it->second.chunk;
        mix().Mix_FreeChunk(it->second.chunk);  // the file changed: the channel is halted already
        m_cache.erase(it);
    }
    if (m_cache.size() >= kCacheEntries) freeCache();
    Mix_Chunk* chunk = mix().Mix_LoadWAV(path.c_str());
    if (chunk) m_cache[path] = {chunk, stamp, size};
    return chunk;
}

void SdlSoundPlayer::play(const std::string& file, bool wait) {
    m_lastLength = milliseconds(0);
    if (!m_device->ready()) {
        // A waiting sound holds its caller anyway: it waits for the device
        // too. Any other is played as soon as the device is up.
        if (!wait) {
            m_device->whenReady(this, [this, file] { play(file, false); });
            return;
        }
        m_device->waitUntilReady();
    }
    if (!m_device->audible()) return;
    stop();  // a new sound replaces the one playing, even when it cannot be played
    const fs::path path = findFileNoCase(fs::path(file));
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(path, ec)) return;

    if (!isMidiFileName(path)) {
        if (Mix_Chunk* chunk = loadChunk(path)) {
            if (mix().Mix_PlayChannel(kChannel, chunk, 0) < 0) return;
            m_onChannel = true;
            m_started = steady_clock::now();
            m_lastLength = chunkLength(m_device->mixer(), chunk);
            if (wait) waitForEnd();
            return;
        }
    }
    // MIDI, and whatever the sample loader did not take (MP3 on some
    // builds), goes to the music stream.
    m_music = mix().Mix_LoadMUS(path.c_str());
    if (!m_music) return;
    m_device->takeMusic(this);
    if (mix().Mix_PlayMusic(m_music, 1) != 0) {
        stop();
        return;
    }
    m_started = steady_clock::now();
    std::optional<double> seconds;
    if (mix().Mix_GetMusicType(m_music) == MUS_MID)
        seconds = midiFileDuration(path);
    else if (const double d = mix().Mix_MusicDuration(m_music); d > 0)
        seconds = d;
    m_musicLengthKnown = seconds.has_value();
    m_lastLength =
        seconds ? milliseconds(std::int64_t(*seconds * 1000)) : duration_cast<milliseconds>(kMaxUnknownWait);
    if (wait) waitForEnd();
}

bool SdlSoundPlayer::playing() const {
    if (!m_device->audible()) return false;
    if (m_onChannel) return mix().Mix_Playing(kChannel) != 0;
    if (m_music && m_device->ownsMusic(this)) {
        // The MIDI synthesiser reports the music as playing for seconds after
        // its last note: the length read from the file decides.
        if (steady_clock::now() - m_started >= m_lastLength + kTail) return false;
        return mix().Mix_PlayingMusic() != 0;
    }
    return false;
}

void SdlSoundPlayer::waitForEnd() {
    // Never longer than the sound itself (plus the mixer's buffer), whatever
    // the mixer says; a sound of unknown length is cut at kMaxUnknownWait.
    const auto deadline = m_started + m_lastLength + kTail;
    while (playing() && steady_clock::now() < deadline) mix().SDL_Delay(2);
    if (m_music && !m_musicLengthKnown) return;
    if (m_music) stop();  // the synthesiser's silent tail would hold the stream
}

}  // namespace vornel
