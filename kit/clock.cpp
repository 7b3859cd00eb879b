// SPDX-License-Identifier: GPL-3.0-or-later
// The retrace wait, the clock and plain waits.
#include <algorithm>

#include "kit/kit_state.h"

using namespace kit_detail;

void kit_wait_retrace(int n) {
    present_frame();
    const double after = kit_state().pacing.last_frame + std::max(n, 0) * kFrameSeconds;
    wait_until(after);
}

float kit_clock() { return backend().seconds_since_midnight(); }

double kit_monotonic_clock() { return backend().monotonic_seconds(); }

void kit_delay(double seconds) {
    if (!(seconds > 0.0)) return;
    wait_until(backend().monotonic_seconds() + seconds);
}

void kit_mark(std::string_view note) { backend().mark(note); }
