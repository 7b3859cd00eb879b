// SPDX-License-Identifier: GPL-3.0-or-later
// The console on Windows: one key press read as a console input event.
#include <windows.h>

#include <io.h>

#include <cstdio>

#include "kit/sdl/terminal.h"

namespace kit_sdl {

// Tells whether the standard streams are a terminal and takes one key press from the console,
// whose input mode is changed for the wait and then put back.
bool stdin_is_terminal() { return ::_isatty(::_fileno(stdin)) != 0; }

bool stdout_is_terminal() { return ::_isatty(::_fileno(stdout)) != 0; }

void wait_for_one_key() {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD saved = 0;
    // GetConsoleMode fails when input is a file or pipe, so redirected input returns at once.
    if (input == INVALID_HANDLE_VALUE || input == nullptr || !::GetConsoleMode(input, &saved)) return;
    ::SetConsoleMode(input, saved & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT));
    ::FlushConsoleInputBuffer(input);
    for (;;) {
        INPUT_RECORD record{};
        DWORD got = 0;
        if (!::ReadConsoleInputW(input, &record, 1, &got) || got == 0) break;
        // Key releases and mouse events share this queue and must not end the wait.
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) break;
    }
    ::SetConsoleMode(input, saved);
}

}  // namespace kit_sdl
