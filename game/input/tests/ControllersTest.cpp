#include <gtest/gtest.h>

#include "ControllerAssignments.h"

namespace vornel {
namespace {

using Kind = ControllerEvent::Kind;
ControllerEvent added(int d, const std::string& guid, const std::string& name = "Buzz") {
    return {Kind::Added, d, guid, name, -1};
}
ControllerEvent removed(int d) { return {Kind::Removed, d, {}, {}, -1}; }
ControllerEvent button(int d, int b) { return {Kind::Button, d, {}, {}, b}; }

// Two identical buzzers and a gamepad: choices kept by kind, bound to the
// devices plugged in, followed through unplugging and plugging in again.
TEST(InputControllers, playersKeepTheirKindOfDeviceThroughUnplugging) {
    ControllerAssignments::Choices choices;
    choices[0] = ControllerChoice{"buzz", "Buzz", {0, 1, 2}};
    choices[2] = ControllerChoice{"buzz", "Buzz", {0, 1, 2}};
    choices[1] = ControllerChoice{"pad", "Manette", {2, 0, 1}};
    ControllerAssignments a(choices);
    a.handle(added(7, "buzz"));
    a.handle(added(8, "buzz"));
    EXPECT_EQ(a.device(0), 7);
    EXPECT_EQ(a.device(2), 8);
    EXPECT_EQ(a.device(1), -1);  // not plugged in
    EXPECT_EQ(a.heldName(0), "Buzz");
    EXPECT_EQ(a.heldName(1), "");

    struct Case {
        ControllerEvent e;
        int slot, value;
    };
    a.handle(added(3, "pad", "Manette"));
    const Case presses[] = {{button(7, 0), 0, 1}, {button(8, 2), 2, 3},  {button(3, 2), 1, 1},
                            {button(3, 0), 1, 2}, {button(3, 3), -1, 0}, {button(9, 0), -1, 0}};
    for (const Case& c : presses) {
        const ControllerAnswer r = a.handle(c.e);
        EXPECT_EQ(r.slot, c.slot) << c.e.device << " " << c.e.button;
        EXPECT_EQ(r.value, c.value) << c.e.device << " " << c.e.button;
    }

    a.handle(removed(7));  // player 1's buzzer unplugged: no controller, keys only
    EXPECT_EQ(a.device(0), -1);
    EXPECT_EQ(a.handle(button(7, 0)).slot, -1);
    EXPECT_EQ(a.device(2), 8);
    a.handle(added(11, "buzz"));  // plugged in again under a new device number
    EXPECT_EQ(a.device(0), 11);
    EXPECT_EQ(a.handle(button(11, 1)).value, 2);
    a.handle(added(11, "buzz"));  // the same event twice binds nothing more
    EXPECT_EQ(a.device(2), 8);
}

TEST(InputControllers, assigningTakesTheDeviceFromAnotherPlayer) {
    ControllerAssignments a;
    a.handle(added(4, "pad", "Manette"));
    a.assign(1, button(4, 5));
    EXPECT_EQ(a.device(1), 4);
    ASSERT_TRUE(a.choices()[1]);
    EXPECT_EQ(*a.choices()[1], (ControllerChoice{"pad", "Manette", {0, 1, 2}}));
    a.assign(2, button(4, 0));
    EXPECT_EQ(a.device(1), -1);
    EXPECT_FALSE(a.choices()[1]);
    EXPECT_EQ(a.handle(button(4, 1)).slot, 2);
    a.release(2);
    EXPECT_EQ(a.handle(button(4, 1)).slot, -1);
}

TEST(InputControllers, keptChoicesReadBack) {
    const ControllerChoice c{"030000005e0400008e02000014010000", "Xbox 360 Controller", {0, 1, 2}};
    EXPECT_EQ(choiceToText(c), "030000005e0400008e02000014010000;0 1 2;Xbox 360 Controller");
    EXPECT_EQ(choiceFromText(choiceToText(c)), c);
    EXPECT_EQ(choiceFromText("abc;3 1 0;Buzz; rouge"), (ControllerChoice{"abc", "Buzz; rouge", {3, 1, 0}}));
    for (const char* bad : {"", "abc", "abc;0 1 2", ";0 1 2;x", "abc;0 1;x", "abc;0 0 1;x", "abc;0 1 -2;x"})
        EXPECT_FALSE(choiceFromText(bad)) << bad;
}

}  // namespace
}  // namespace vornel
