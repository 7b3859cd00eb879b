// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a HeldSignals changed on Linux, for its end to put back: the signal
// mask and the SIGXFSZ action. (CMake puts this folder on the include path
// of the POSIX builds, files/windows/ on the Windows build's.)

#include <signal.h>

struct HeldSignalsState {
    sigset_t previous_mask{};
    struct sigaction previous_xfsz {};
};
