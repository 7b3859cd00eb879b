// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/x11_guard.h"

#include <X11/Xlib.h>

namespace kit_sdl {

namespace {

// Xlib calls its handlers without any context of ours, so what they learn
// is kept here, beside the backend that reads it.
struct GuardState {
    void (*on_lost)() = nullptr;
    bool installed = false;
    bool window_gone = false;
    bool lost = false;
};

GuardState& guard() {
    static GuardState state;
    return state;
}

int on_protocol_error(Display* /*display*/, XErrorEvent* /*error*/) {
    guard().window_gone = true;
    return 0;
}

int on_connection_lost(Display* /*display*/) {
    GuardState& g = guard();
    // Anything asked of the dead connection during the end comes back here.
    if (g.lost) {
        return 0;
    }
    g.lost = true;
    if (g.on_lost != nullptr) {
        g.on_lost();
    }
    return 0;  // Xlib then exits as it always did
}

}  // namespace

void install_x11_guard(void (*on_lost)()) {
    GuardState& g = guard();
    g.on_lost = on_lost;
    if (!g.installed) {
        XSetErrorHandler(on_protocol_error);
        XSetIOErrorHandler(on_connection_lost);
        g.installed = true;
    }
}

bool take_window_gone() {
    GuardState& g = guard();
    const bool gone = g.window_gone;
    g.window_gone = false;
    return gone;
}

bool connection_lost() { return guard().lost; }

}  // namespace kit_sdl
