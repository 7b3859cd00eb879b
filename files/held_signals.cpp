// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/held_signals.h"

#include <initializer_list>

HeldSignals::HeldSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &previous_xfsz_);
    sigset_t all;
    sigfillset(&all);
    // Left unblocked: a blocked signal stays pending even while ignored, and
    // would end the program once released.
    sigdelset(&all, SIGXFSZ);
    // Faults of the program itself are never held: holding them is undefined.
    for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT}) sigdelset(&all, fault);
    ::sigprocmask(SIG_BLOCK, &all, &previous_mask_);
}

HeldSignals::~HeldSignals() {
    // A SIGXFSZ raised meanwhile was discarded, not kept for later.
    ::sigaction(SIGXFSZ, &previous_xfsz_, nullptr);
    ::sigprocmask(SIG_SETMASK, &previous_mask_, nullptr);
}

void ignore_file_size_signal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}
