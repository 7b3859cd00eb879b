// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The X connection's two ways of ending a program at once, turned into the
// kit's orderly end. Xlib's own handlers print and exit(1) on any protocol
// error (a window destroyed from outside makes every later request on it
// one) and when the connection is lost (the server gone, the client killed);
// the working files would stay behind.

namespace kit_sdl {

// Installs the handlers on Xlib (once; later calls only change the callback).
// A protocol error is remembered for window_gone(); a lost connection marks
// connection_lost() and calls on_lost, which is expected to end the program.
void install_x11_guard(void (*on_lost)());

// An X error arrived since the last call (the flag is cleared by reading it).
bool take_window_gone();
// The connection to the X server is gone: nothing may be asked of it again.
bool connection_lost();

}  // namespace kit_sdl
