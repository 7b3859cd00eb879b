// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/datapack/end_signals.h"

#include <signal.h>
#include <unistd.h>
#include <initializer_list>

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// Only async-signal-safe calls here: the signal is handed on as SIGTERM,
// which then has whatever effect SIGTERM has at that moment.
void hand_on_as_terminate(int) { ::kill(::getpid(), SIGTERM); }

sigset_t end_signal_set() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kEndSignals) sigaddset(&set, signal);
    return set;
}

}  // namespace

void hold_end_signals() {
    const sigset_t set = end_signal_set();
    ::sigprocmask(SIG_BLOCK, &set, nullptr);
}

void forward_end_signals() {
    struct sigaction forward {};
    forward.sa_handler = hand_on_as_terminate;
    sigemptyset(&forward.sa_mask);
    for (const int signal : {SIGHUP, SIGQUIT}) {
        // A signal ignored from the start (as nohup does for SIGHUP) stays ignored.
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &forward, nullptr);
    }
    const sigset_t set = end_signal_set();
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}
