#include "SdlControllers.h"

#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <mutex>

#include "SdlSubsystems.h"

namespace vornel {

#define VORNEL_CONTROLLER_FUNCTIONS(X)                                                              \
    X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_PumpEvents) X(SDL_PeepEvents)    \
    X(SDL_IsGameController) X(SDL_GameControllerOpen) X(SDL_GameControllerClose)                     \
    X(SDL_GameControllerGetJoystick) X(SDL_GameControllerName) X(SDL_JoystickOpen) X(SDL_JoystickClose) \
    X(SDL_JoystickName) X(SDL_JoystickInstanceID) X(SDL_JoystickGetGUID) X(SDL_JoystickGetGUIDString)

struct SdlControllerLibrary {
#define VORNEL_CONTROLLER_POINTER(name) decltype(&::name) name = nullptr;
    VORNEL_CONTROLLER_FUNCTIONS(VORNEL_CONTROLLER_POINTER)
#undef VORNEL_CONTROLLER_POINTER
};

namespace {

// The run-time name of SDL2 (the one the mixer loads too: a process has
// one SDL, whoever loads it first).
constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

const SdlControllerLibrary* loadLibrary() {
    static std::once_flag once;
    static const SdlControllerLibrary* loaded = nullptr;
    std::call_once(once, [] {
        // Kept open for the whole process, like the mixer.
        void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        static SdlControllerLibrary library;
        bool complete = true;
#define VORNEL_CONTROLLER_RESOLVE(name)                                           \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    complete = complete && library.name;
        VORNEL_CONTROLLER_FUNCTIONS(VORNEL_CONTROLLER_RESOLVE)
#undef VORNEL_CONTROLLER_RESOLVE
        if (complete) loaded = &library;
    });
    return loaded;
}

const SdlControllerLibrary* startSubsystem() {
    const SdlControllerLibrary* sdl = loadLibrary();
    if (!sdl) return nullptr;
    std::lock_guard<std::mutex> lock(sdlSubsystemLock());
    // Background events keep coming when the game's window has the focus:
    // SDL has no window of its own here.
    sdl->SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Ctrl+C and the session's end stay with the program, not with SDL.
    sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return sdl->SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) == 0 ? sdl : nullptr;
}

}  // namespace

SdlControllers::SdlControllers() : m_start(std::async(std::launch::async, startSubsystem)) {}

SdlControllers::~SdlControllers() {
    const SdlControllerLibrary* sdl = started(true);
    if (!sdl) return;
    for (const auto& [id, o] : m_open) close(o);
    std::lock_guard<std::mutex> lock(sdlSubsystemLock());
    sdl->SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
}

bool SdlControllers::available() { return started(true) != nullptr; }

const SdlControllerLibrary* SdlControllers::started(bool wait) {
    if (m_start.valid()) {
        if (!wait && m_start.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
        m_sdl = m_start.get();
    }
    return m_sdl;
}

void SdlControllers::close(const Open& o) {
    if (o.controller)
        m_sdl->SDL_GameControllerClose(static_cast<SDL_GameController*>(o.controller));
    else
        m_sdl->SDL_JoystickClose(static_cast<SDL_Joystick*>(o.joystick));
}

void SdlControllers::openDevice(int index, std::vector<ControllerEvent>& out) {
    const SdlControllerLibrary& sdl = *m_sdl;
    Open o;
    SDL_Joystick* joystick = nullptr;
    if (sdl.SDL_IsGameController(index)) {
        auto* c = sdl.SDL_GameControllerOpen(index);
        if (!c) return;
        o.controller = c;
        joystick = sdl.SDL_GameControllerGetJoystick(c);
        if (const char* n = sdl.SDL_GameControllerName(c)) o.name = n;
    } else {
        joystick = sdl.SDL_JoystickOpen(index);
        if (!joystick) return;
        if (const char* n = sdl.SDL_JoystickName(joystick)) o.name = n;
    }
    o.joystick = joystick;
    const int id = sdl.SDL_JoystickInstanceID(joystick);
    if (m_open.count(id)) {  // already open (its added event came twice)
        close(o);
        return;
    }
    char guid[33] = {};
    sdl.SDL_JoystickGetGUIDString(sdl.SDL_JoystickGetGUID(joystick), guid, sizeof guid);
    o.guid = guid;
    if (o.name.empty()) o.name = "Manette";
    m_open[id] = o;
    out.push_back({ControllerEvent::Kind::Added, id, o.guid, o.name, -1});
}

std::vector<ControllerEvent> SdlControllers::poll() {
    std::vector<ControllerEvent> out;
    const SdlControllerLibrary* sdl = started(false);
    if (!sdl) return out;
    sdl->SDL_PumpEvents();
    SDL_Event e;
    while (sdl->SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_FINGERDOWN - 1) > 0) {
        switch (e.type) {
            case SDL_JOYDEVICEADDED:
                openDevice(e.jdevice.which, out);
                break;
            case SDL_JOYDEVICEREMOVED: {
                const auto it = m_open.find(e.jdevice.which);
                if (it == m_open.end()) break;
                close(it->second);
                out.push_back(
                    {ControllerEvent::Kind::Removed, it->first, it->second.guid, it->second.name, -1});
                m_open.erase(it);
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN: {
                const auto it = m_open.find(e.cbutton.which);
                if (it != m_open.end() && it->second.controller)
                    out.push_back({ControllerEvent::Kind::Button, it->first, it->second.guid, it->second.name,
                                   e.cbutton.button});
                break;
            }
            case SDL_JOYBUTTONDOWN: {
                // A gamepad's buttons come as its gamepad events above.
                const auto it = m_open.find(e.jbutton.which);
                if (it != m_open.end() && !it->second.controller)
                    out.push_back({ControllerEvent::Kind::Button, it->first, it->second.guid, it->second.name,
                                   e.jbutton.button});
                break;
            }
            default:
                break;
        }
    }
    return out;
}

}  // namespace vornel
