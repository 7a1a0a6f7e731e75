#pragma once
// Gamepads and buzzers through SDL2's game-controller and joystick
// subsystems, started on their own (whatever the state of the audio). A
// device SDL knows as a gamepad gives its buttons in the gamepad's
// numbering (A, B, X first); any other device (buzzers) its raw buttons.
//
// SDL2 is loaded while the program runs, on a worker thread together with
// the subsystem's start: with the libraries under it (display servers,
// sound servers) that takes longer than showing the first window, which
// does not wait for it. Until the start is over there are no events;
// devices already plugged in come afterwards as Added events.

#include <future>
#include <map>

#include "Controllers.h"

namespace vornel {

struct SdlControllerLibrary;

class SdlControllers : public ControllerSource {
public:
    SdlControllers();
    ~SdlControllers() override;
    SdlControllers(const SdlControllers&) = delete;
    SdlControllers& operator=(const SdlControllers&) = delete;

    // Waits for the start. False when SDL2 is missing or its controller
    // subsystem could not start: no events then.
    bool available();
    std::vector<ControllerEvent> poll() override;

private:
    struct Open {
        void* controller = nullptr;  // SDL_GameController*, or null for a plain joystick
        void* joystick = nullptr;    // SDL_Joystick*
        std::string guid, name;
    };
    // The library once the start is over (waiting for it or not), else null.
    const SdlControllerLibrary* started(bool wait);
    void openDevice(int index, std::vector<ControllerEvent>& out);
    void close(const Open& o);

    std::future<const SdlControllerLibrary*> m_start;
    const SdlControllerLibrary* m_sdl = nullptr;
    std::map<int, Open> m_open;  // by SDL instance id
};

}  // namespace vornel
