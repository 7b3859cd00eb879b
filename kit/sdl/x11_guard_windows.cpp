// SPDX-License-Identifier: GPL-3.0-or-later
// Windows has no X connection to guard, but its own way of ending a program
// at once: at a logoff or a shutdown the system ends every program once its
// windows have answered WM_ENDSESSION, and the quit SDL would make of it
// comes too late. A hook on this thread's window messages sees it before
// SDL's window procedure does, and the program ends the orderly way (its
// working files deleted) before the answer. A window closed by the player
// is SDL's quit, as on Linux.
#include <windows.h>

#include "kit/sdl/x11_guard.h"

namespace kit_sdl {

namespace {

// The program's orderly end, and the hook that calls it: set once, for the
// whole run (the system's hook takes no state of ours).
void (*session_ending)() = nullptr;
HHOOK message_hook = nullptr;

LRESULT CALLBACK on_window_message(int code, WPARAM sent_by, LPARAM details) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(details);
    if (code == HC_ACTION && message->message == WM_ENDSESSION && message->wParam != 0 && session_ending != nullptr) {
        session_ending();
    }
    return ::CallNextHookEx(message_hook, code, sent_by, details);
}

}  // namespace

void install_x11_guard(void (*on_lost)()) {
    session_ending = on_lost;
    if (message_hook == nullptr) {
        message_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, on_window_message, nullptr, ::GetCurrentThreadId());
    }
}

bool take_window_gone() { return false; }

bool connection_lost() { return false; }

}  // namespace kit_sdl
