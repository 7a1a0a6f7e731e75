// Controllers through SDL's virtual joysticks: a gamepad and a device SDL
// does not know as a gamepad (a buzzer box), plugged in, pressed and
// unplugged.

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "SdlControllers.h"

namespace vornel {
namespace {

using Kind = ControllerEvent::Kind;

// Polls until an event of `kind` comes (the virtual devices report at the
// next pump).
std::vector<ControllerEvent> pollFor(SdlControllers& c, Kind kind) {
    std::vector<ControllerEvent> all;
    for (int i = 0; i < 50; ++i) {
        auto events = c.poll();
        all.insert(all.end(), events.begin(), events.end());
        for (const auto& e : events)
            if (e.kind == kind) return all;
        SDL_Delay(2);
    }
    return all;
}

int deviceIndexOf(SDL_JoystickID id) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
    return -1;
}

TEST(SdlControllers, gamepadAndBuzzerPluggedPressedAndUnplugged) {
    SdlControllers controllers;
    ASSERT_TRUE(controllers.available());
    controllers.poll();  // the machine's own devices, if any

    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "Manette virtuelle";
    const int padIndex = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(padIndex, 0) << SDL_GetError();
    SDL_Joystick* padHandle = SDL_JoystickOpen(padIndex);
    ASSERT_TRUE(padHandle);

    auto events = pollFor(controllers, Kind::Added);
    ASSERT_FALSE(events.empty());
    const ControllerEvent added = events.back();
    EXPECT_EQ(added.kind, Kind::Added);
    EXPECT_EQ(added.name, "Manette virtuelle");
    EXPECT_EQ(added.guid.size(), 32u);

    // B of the gamepad: button 1 in the gamepad's numbering, once.
    SDL_JoystickSetVirtualButton(padHandle, SDL_CONTROLLER_BUTTON_B, 1);
    events = pollFor(controllers, Kind::Button);
    SDL_JoystickSetVirtualButton(padHandle, SDL_CONTROLLER_BUTTON_B, 0);
    std::vector<int> buttons;
    for (const auto& e : events)
        if (e.kind == Kind::Button) {
            EXPECT_EQ(e.device, added.device);
            buttons.push_back(e.button);
        }
    EXPECT_EQ(buttons, std::vector<int>{SDL_CONTROLLER_BUTTON_B});

    // A device with four buttons and no gamepad layout: its own numbers.
    const int boxIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 0, 4, 0);
    ASSERT_GE(boxIndex, 0) << SDL_GetError();
    SDL_Joystick* boxHandle = SDL_JoystickOpen(boxIndex);
    ASSERT_TRUE(boxHandle);
    events = pollFor(controllers, Kind::Added);
    ASSERT_FALSE(events.empty());
    const int box = events.back().device;
    EXPECT_NE(box, added.device);
    SDL_JoystickSetVirtualButton(boxHandle, 3, 1);
    events = pollFor(controllers, Kind::Button);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().device, box);
    EXPECT_EQ(events.back().button, 3);

    // Unplugged while held: the device goes.
    const SDL_JoystickID padId = SDL_JoystickInstanceID(padHandle);
    SDL_JoystickClose(padHandle);
    ASSERT_EQ(SDL_JoystickDetachVirtual(deviceIndexOf(padId)), 0) << SDL_GetError();
    events = pollFor(controllers, Kind::Removed);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().device, added.device);
    EXPECT_EQ(events.back().name, "Manette virtuelle");

    const SDL_JoystickID boxId = SDL_JoystickInstanceID(boxHandle);
    SDL_JoystickClose(boxHandle);
    SDL_JoystickDetachVirtual(deviceIndexOf(boxId));
}

}  // namespace
}  // namespace vornel
