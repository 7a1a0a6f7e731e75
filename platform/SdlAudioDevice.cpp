#include "SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace vornel {

namespace {
std::weak_ptr<SdlAudioDevice>& sharedDevice() {
    static std::weak_ptr<SdlAudioDevice> device;
    return device;
}

bool isSilentDriver(const char* name) {
    return name && (SDL_strcmp(name, "dummy") == 0 || SDL_strcmp(name, "disk") == 0);
}
}  // namespace

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::acquire(DummyDriver dummy) {
    if (auto device = sharedDevice().lock()) return device;
    std::shared_ptr<SdlAudioDevice> device(new SdlAudioDevice(dummy));
    sharedDevice() = device;
    return device;
}

SdlAudioDevice::SdlAudioDevice(DummyDriver dummy) {
    // SDL would otherwise catch SIGINT and SIGTERM and the programs could
    // no longer be stopped by them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    m_sdlStarted = true;
    // 44.1 kHz stereo; a short buffer keeps the key clicks in step with
    // the letters they go with.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return;
    const char* name = SDL_GetCurrentAudioDriver();
    if (isSilentDriver(name) && dummy == DummyDriver::Silent) {
        Mix_CloseAudio();
        return;
    }
    m_driver = name ? name : "";
    Mix_Init(MIX_INIT_MID | MIX_INIT_MP3);
    Mix_AllocateChannels(4);
    m_audible = true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (m_audible) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (m_sdlStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::takeMusic(const void* owner) {
    if (m_musicOwner != owner && m_audible) Mix_HaltMusic();
    m_musicOwner = owner;
}

void SdlAudioDevice::releaseMusic(const void* owner) {
    if (m_musicOwner == owner) m_musicOwner = nullptr;
}

}  // namespace vornel
