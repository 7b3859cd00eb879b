// SPDX-License-Identifier: GPL-3.0-or-later
// Windows has no X connection: SDL's own window driver reports a window
// that is gone as a close, which the kit already ends the orderly way.
#include "kit/sdl/x11_guard.h"

namespace kit_sdl {

void install_x11_guard(void (*)()) {}

bool take_window_gone() { return false; }

bool connection_lost() { return false; }

}  // namespace kit_sdl
