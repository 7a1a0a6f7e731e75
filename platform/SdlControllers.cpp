#include "SdlControllers.h"

#include <SDL.h>

#include "SdlSubsystems.h"

namespace vornel {

SdlControllers::SdlControllers() {
    // Background events keep coming when the game's window has the focus:
    // SDL has no window of its own here.
    std::lock_guard<std::mutex> lock(sdlSubsystemLock());
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Ctrl+C and the session's end stay with the program, not with SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    m_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) == 0;
}

SdlControllers::~SdlControllers() {
    for (auto& [id, o] : m_open) {
        if (o.controller)
            SDL_GameControllerClose(static_cast<SDL_GameController*>(o.controller));
        else
            SDL_JoystickClose(static_cast<SDL_Joystick*>(o.joystick));
    }
    if (m_started) {
        std::lock_guard<std::mutex> lock(sdlSubsystemLock());
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
    }
}

void SdlControllers::openDevice(int index, std::vector<ControllerEvent>& out) {
    Open o;
    SDL_Joystick* joystick = nullptr;
    if (SDL_IsGameController(index)) {
        auto* c = SDL_GameControllerOpen(index);
        if (!c) return;
        o.controller = c;
        joystick = SDL_GameControllerGetJoystick(c);
        if (const char* n = SDL_GameControllerName(c)) o.name = n;
    } else {
        joystick = SDL_JoystickOpen(index);
        if (!joystick) return;
        if (const char* n = SDL_JoystickName(joystick)) o.name = n;
    }
    o.joystick = joystick;
    const int id = SDL_JoystickInstanceID(joystick);
    if (m_open.count(id)) {  // already open (its added event came twice)
        if (o.controller)
            SDL_GameControllerClose(static_cast<SDL_GameController*>(o.controller));
        else
            SDL_JoystickClose(joystick);
        return;
    }
    char guid[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), guid, sizeof guid);
    o.guid = guid;
    if (o.name.empty()) o.name = "Manette";
    m_open[id] = o;
    out.push_back({ControllerEvent::Kind::Added, id, o.guid, o.name, -1});
}

std::vector<ControllerEvent> SdlControllers::poll() {
    std::vector<ControllerEvent> out;
    if (!m_started) return out;
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_FINGERDOWN - 1) > 0) {
        switch (e.type) {
            case SDL_JOYDEVICEADDED:
                openDevice(e.jdevice.which, out);
                break;
            case SDL_JOYDEVICEREMOVED: {
                const auto it = m_open.find(e.jdevice.which);
                if (it == m_open.end()) break;
                if (it->second.controller)
                    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.controller));
                else
                    SDL_JoystickClose(static_cast<SDL_Joystick*>(it->second.joystick));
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
