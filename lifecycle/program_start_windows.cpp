// SPDX-License-Identifier: GPL-3.0-or-later
// A windowed program on Windows has no console: one started from a console
// writes to that one, one started with a double-click shows none at all.
#include <windows.h>

#include <cstdio>

#include "lifecycle/program_start.h"

namespace {

bool has_handle(DWORD which) {
    const HANDLE handle = ::GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

void attach_to_starting_console() {
    // Output already going somewhere (a pipe, a file, Wine's terminal) stays there.
    if (has_handle(STD_OUTPUT_HANDLE) && has_handle(STD_ERROR_HANDLE)) return;
    if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;  // a double-click: no console, none made
    if (!has_handle(STD_OUTPUT_HANDLE)) std::freopen("CONOUT$", "w", stdout);
    if (!has_handle(STD_ERROR_HANDLE)) std::freopen("CONOUT$", "w", stderr);
}
