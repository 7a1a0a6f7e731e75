#include "SdlAudioDevice.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstring>

namespace vornel {

namespace {
std::weak_ptr<SdlAudioDevice>& sharedDevice() {
    static std::weak_ptr<SdlAudioDevice> device;
    return device;
}

bool isSilentDriver(const char* name) {
    return name && (std::strcmp(name, "dummy") == 0 || std::strcmp(name, "disk") == 0);
}
}  // namespace

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::acquire(DummyDriver dummy) {
    if (auto device = sharedDevice().lock()) return device;
    std::shared_ptr<SdlAudioDevice> device(new SdlAudioDevice(dummy));
    sharedDevice() = device;
    device->open(SdlMixerLibrary::load());
    return device;
}

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::acquireInBackground(DummyDriver dummy) {
    if (!QCoreApplication::instance()) return acquire(dummy);
    if (auto device = sharedDevice().lock()) return device;
    std::shared_ptr<SdlAudioDevice> device(new SdlAudioDevice(dummy));
    sharedDevice() = device;
    device->startLoading();
    return device;
}

SdlAudioDevice::SdlAudioDevice(DummyDriver dummy) : m_dummy(dummy) {}

void SdlAudioDevice::startLoading() {
    std::weak_ptr<SdlAudioDevice> self = weak_from_this();
    QObject* app = QCoreApplication::instance();
    m_loader = std::thread([self, app] {
        const SdlMixerLibrary* library = SdlMixerLibrary::load();
        // The device opens on the main thread, where the players use it.
        QMetaObject::invokeMethod(
            app,
            [self, library] {
                if (auto device = self.lock(); device && !device->m_ready) device->open(library);
            },
            Qt::QueuedConnection);
    });
}

void SdlAudioDevice::waitUntilReady() {
    if (m_ready) return;
    if (m_loader.joinable()) m_loader.join();
    open(SdlMixerLibrary::load());
}

void SdlAudioDevice::open(const SdlMixerLibrary* library) {
    if (m_ready) return;
    m_ready = true;
    const SdlMixerLibrary* mix = library;
    if (mix) {
        // SDL would otherwise catch SIGINT and SIGTERM and the programs could
        // no longer be stopped by them.
        mix->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (mix->SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            m_sdlStarted = true;
            m_library = mix;
            // 44.1 kHz stereo; a short buffer keeps the key clicks in step
            // with the letters they go with.
            if (mix->Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
                const char* name = mix->SDL_GetCurrentAudioDriver();
                if (isSilentDriver(name) && m_dummy == DummyDriver::Silent) {
                    mix->Mix_CloseAudio();
                } else {
                    m_driver = name ? name : "";
                    mix->Mix_Init(MIX_INIT_MID | MIX_INIT_MP3);
                    mix->Mix_AllocateChannels(4);
                    m_audible = true;
                }
            }
        }
    }
    // What the players asked for meanwhile, in the order they asked; an
    // action may ask for more, which runs at once now.
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto& [owner, action] : waiting) action();
}

void SdlAudioDevice::whenReady(const void* owner, std::function<void()> action) {
    if (m_ready)
        action();
    else
        m_waiting.emplace_back(owner, std::move(action));
}

void SdlAudioDevice::forget(const void* owner) {
    std::erase_if(m_waiting, [owner](const auto& entry) { return entry.first == owner; });
}

SdlAudioDevice::~SdlAudioDevice() {
    if (m_loader.joinable()) m_loader.join();
    if (m_audible) {
        m_library->Mix_HaltChannel(-1);
        m_library->Mix_HaltMusic();
        m_library->Mix_CloseAudio();
        m_library->Mix_Quit();
    }
    if (m_sdlStarted) m_library->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::takeMusic(const void* owner) {
    if (m_musicOwner != owner && m_audible) m_library->Mix_HaltMusic();
    m_musicOwner = owner;
}

void SdlAudioDevice::releaseMusic(const void* owner) {
    if (m_musicOwner == owner) m_musicOwner = nullptr;
}

}  // namespace vornel
