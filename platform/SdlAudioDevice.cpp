#include "SdlAudioDevice.h"

#include "PlatformQt.h"
#include "SdlSubsystems.h"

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
    device->adopt(open(dummy));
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

SdlAudioDevice::Opened SdlAudioDevice::open(DummyDriver dummy) {
    Opened opened;
    const SdlMixerLibrary* mix = SdlMixerLibrary::load();
    if (!mix) return opened;
    // SDL would otherwise catch SIGINT and SIGTERM and the programs could
    // no longer be stopped by them.
    {
        std::lock_guard<std::mutex> lock(sdlSubsystemLock());
        mix->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (mix->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return opened;
    }
    opened.library = mix;
    opened.sdlStarted = true;
    // 44.1 kHz stereo; a short buffer keeps the key clicks in step with the
    // letters they go with.
    if (mix->Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return opened;
    const char* name = mix->SDL_GetCurrentAudioDriver();
    if (isSilentDriver(name) && dummy == DummyDriver::Silent) {
        mix->Mix_CloseAudio();
        return opened;
    }
    opened.driver = name ? name : "";
    mix->Mix_Init(MIX_INIT_MID | MIX_INIT_MP3);
    mix->Mix_AllocateChannels(4);
    opened.audible = true;
    return opened;
}

void SdlAudioDevice::startLoading() {
    afterFirstWindowShown([self = weak_from_this()] {
        if (auto device = self.lock(); device && !device->m_ready) device->startLoader();
    });
}

void SdlAudioDevice::startLoader() {
    std::weak_ptr<SdlAudioDevice> self = weak_from_this();
    QObject* app = QCoreApplication::instance();
    m_loader = std::thread([this, self, app] {
        m_fromLoader = open(m_dummy);
        QMetaObject::invokeMethod(
            app,
            [self] {
                if (auto device = self.lock()) device->takeOver();
            },
            Qt::QueuedConnection);
    });
}

void SdlAudioDevice::takeOver() {
    if (m_ready) return;
    if (m_loader.joinable()) {
        m_loader.join();
        adopt(std::move(m_fromLoader));
    } else {
        // Wanted before the worker began: opened here.
        adopt(open(m_dummy));
    }
}

void SdlAudioDevice::waitUntilReady() { takeOver(); }

void SdlAudioDevice::adopt(Opened opened) {
    m_library = opened.library;
    m_sdlStarted = opened.sdlStarted;
    m_audible = opened.audible;
    m_driver = std::move(opened.driver);
    m_ready = true;
    // What the players asked for meanwhile, in the order they asked; an
    // action that asks for more has it done at once now.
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
    // Every player has gone: nothing is waiting any more. A device never
    // opened has nothing to close.
    m_waiting.clear();
    if (m_loader.joinable()) takeOver();
    if (m_audible) {
        m_library->Mix_HaltChannel(-1);
        m_library->Mix_HaltMusic();
        m_library->Mix_CloseAudio();
        m_library->Mix_Quit();
    }
    if (m_sdlStarted) {
        std::lock_guard<std::mutex> lock(sdlSubsystemLock());
        m_library->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::takeMusic(const void* owner) {
    if (m_musicOwner != owner && m_audible) m_library->Mix_HaltMusic();
    m_musicOwner = owner;
}

void SdlAudioDevice::releaseMusic(const void* owner) {
    if (m_musicOwner == owner) m_musicOwner = nullptr;
}

}  // namespace vornel
