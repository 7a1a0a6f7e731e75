#include "X11KeyCaps.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <xkbcommon/xkbcommon.h>

namespace vornel {

std::map<std::uint32_t, KeyCaps> x11KeyCaps() {
    std::map<std::uint32_t, KeyCaps> caps;
    // A connection of its own: the map is read fresh from the server, after
    // any change of layout since the program started.
    Display* display = XOpenDisplay(nullptr);
    if (!display) return caps;
    XkbStateRec state{};
    const unsigned group = XkbGetState(display, XkbUseCoreKbd, &state) == Success ? state.group : 0;
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(display, &minCode, &maxCode);
    for (int code = minCode; code <= maxCode; ++code) {
        const auto typed = [&](int level) {
            const KeySym sym = XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), group, level);
            return sym == NoSymbol
                       ? char32_t(0)
                       : static_cast<char32_t>(xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(sym)));
        };
        const KeyCaps k{typed(0), typed(1)};
        if (k.plain || k.shifted) caps[static_cast<std::uint32_t>(code)] = k;
    }
    XCloseDisplay(display);
    return caps;
}

}  // namespace vornel
