// SPDX-License-Identifier: GPL-3.0-or-later
// The end signals on Windows: the console's control events. Ctrl+C and
// Ctrl+Break are the C library's SIGINT, which the window layer turns into
// a quit once it is up; a closed console, a logoff or a shutdown would end
// the program on the spot, with the working files left behind. A console
// handler holds every one of them until the program can end the orderly
// way, then hands each on as SIGTERM (which the window layer also turns
// into a quit) and keeps the process alive while the program ends.
#include <windows.h>

#include <atomic>
#include <csignal>

#include "lifecycle/datapack/end_signals.h"

namespace {

constexpr DWORD kHeldPollMs = 10;

// Whether the events are handed on yet. Written by the program's thread,
// read by the thread the system starts for each event: the handler has no
// arguments of ours, so it lives here, for the whole process.
std::atomic<bool> forwarding{false};

BOOL WINAPI on_console_event(DWORD event) {
    while (!forwarding.load()) ::Sleep(kHeldPollMs);
    std::raise(event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? SIGINT : SIGTERM);
    // The system ends the process once a close, logoff or shutdown handler
    // returns: it waits here while the program's own thread ends it.
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) ::Sleep(INFINITE);
    return TRUE;
}

}  // namespace

void hold_end_signals() { ::SetConsoleCtrlHandler(on_console_event, TRUE); }

void forward_end_signals() { forwarding.store(true); }
