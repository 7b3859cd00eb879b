// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// While a HeldSignals lives, every signal that can be held waits until it
// ends, and a write past the file-size limit fails with EFBIG instead of
// ending the program (SIGXFSZ is ignored). Writing a file under a temporary
// name is done inside one, so that no signal can end the program while the
// temporary file exists.

#include <signal.h>

class HeldSignals {
public:
    HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;
    ~HeldSignals();

private:
    sigset_t previous_mask_{};
    struct sigaction previous_xfsz_ {};
};

// The first thing every program does: a write past the file-size limit
// (ulimit -f) fails with EFBIG, as a full disk fails with ENOSPC, instead
// of ending the program with SIGXFSZ.
void ignore_file_size_signal();
