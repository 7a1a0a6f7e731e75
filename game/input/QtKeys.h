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

}  // namespace vornel
