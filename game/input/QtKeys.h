#pragma once
// A Qt key event as the input rules see it.

#include <string>

#include "AnswerKeys.h"

class QKeyEvent;

namespace vornel {

// The place (native scan code, 0 where the platform gives none) and the
// character typed; keypad digits without text count as their digit.
KeyPress keyPressOf(const QKeyEvent& e);
// The name of the key for the messages and the keys window.
std::string keyLabelOf(const QKeyEvent& e);

// The keyboard layout in use now. On X11 it is read from the server's
// keyboard map (the group in use, without and with Shift); on other
// platforms (Wayland, offscreen) it is unknown and keys keep the names they
// were chosen with.
KeyboardLayout currentKeyboardLayout();

}  // namespace vornel
