#pragma once
// Gamepads and USB quiz buzzers, behind a small interface: the programs
// pass the SDL one (SdlControllers.h), the tests a scripted one
// (testing/Recorders.h). No Qt, no SDL here.

#include <string>
#include <vector>

namespace vornel {

struct ControllerEvent {
    enum class Kind { Added, Removed, Button };
    Kind kind = Kind::Button;
    int device = -1;   // the device while it stays plugged in
    std::string guid;  // the kind of device (the same for two identical buzzers)
    std::string name;  // "Xbox 360 Controller", "Buzz"...
    int button =
        -1;  // Button: pressed button (gamepads: 0 A, 1 B, 2 X, 3 Y...; other devices: their own numbers)
};

class ControllerSource {
public:
    virtual ~ControllerSource() = default;
    // What happened since the last call, in order. Devices already plugged in
    // when the source starts come as Added events first.
    virtual std::vector<ControllerEvent> poll() = 0;
};

}  // namespace vornel
