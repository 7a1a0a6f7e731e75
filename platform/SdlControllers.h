#pragma once
// Gamepads and buzzers through SDL2's game-controller and joystick
// subsystems, started on their own (whatever the state of the audio). A
// device SDL knows as a gamepad gives its buttons in the gamepad's
// numbering (A, B, X first); any other device (buzzers) its raw buttons.

#include <map>

#include "Controllers.h"

namespace vornel {

class SdlControllers : public ControllerSource {
public:
    SdlControllers();
    ~SdlControllers() override;
    SdlControllers(const SdlControllers&) = delete;
    SdlControllers& operator=(const SdlControllers&) = delete;

    // False when SDL's controller subsystem could not start: no events then.
    bool available() const { return m_started; }
    std::vector<ControllerEvent> poll() override;

private:
    struct Open {
        void* controller = nullptr;  // SDL_GameController*, or null for a plain joystick
        void* joystick = nullptr;    // SDL_Joystick*
        std::string guid, name;
    };
    void openDevice(int index, std::vector<ControllerEvent>& out);

    bool m_started = false;
    std::map<int, Open> m_open;  // by SDL instance id
};

}  // namespace vornel
