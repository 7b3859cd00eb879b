// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX terminal: one key press read with line mode and echo off.
#include "kit/sdl/terminal.h"

#include <termios.h>
#include <unistd.h>

namespace kit_sdl {

bool stdin_is_terminal() { return isatty(STDIN_FILENO) == 1; }

bool stdout_is_terminal() { return isatty(STDOUT_FILENO) == 1; }

void wait_for_one_key() {
    termios saved{};
    const bool raw = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (raw) {
        termios single = saved;
        single.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        single.c_cc[VMIN] = 1;
        single.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &single);
        tcflush(STDIN_FILENO, TCIFLUSH);
    }
    // A signal (Ctrl+C) ends the wait as a key would.
    char byte = 0;
    [[maybe_unused]] const ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (raw) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

}  // namespace kit_sdl
