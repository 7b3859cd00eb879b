// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The terminal the program was started from, for the kit's text mode: the
// POSIX terminal on Linux, the console on Windows.

namespace kit_sdl {

bool stdin_is_terminal();
bool stdout_is_terminal();

// Waits for one key press on the terminal (not a line: no Enter needed, no
// echo); keys typed before the call do not count. A signal (Ctrl+C) ends
// the wait as a key would.
void wait_for_one_key();

}  // namespace kit_sdl
