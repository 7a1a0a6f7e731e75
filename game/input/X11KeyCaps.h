#pragma once
// What the keys of the X server's keyboard type (kept apart: the X11 headers
// define names such as KeyPress as macros).

#include <cstdint>
#include <map>

#include "AnswerKeys.h"

namespace vornel {

// By keycode (the scan code Qt reports on X11): the characters typed in the
// group in use without and with Shift. Empty when no X display is reachable.
std::map<std::uint32_t, KeyCaps> x11KeyCaps();

}  // namespace vornel
