// SPDX-License-Identifier: GPL-3.0-or-later
// The retrace wait, the clock and plain waits.
#include <algorithm>

#include "kit/kit_state.h"

using namespace kit_detail;

// The deadline counts from the time present_frame just stored, so presenting comes first. At a
// fast forward of 3, n = 3 waits one sixtieth; a negative n counts as 0.
void kit_wait_retrace(int n) {
    present_frame();
    const PacingState& pacing = kit_state().pacing;
    const double after = pacing.last_frame + std::max(n, 0) * kFrameSeconds / pacing.fast_forward;
    wait_until(after);
}

void kit_set_fast_forward(int times) {
    // At least 1, because kit_wait_retrace divides by it.
    const int factor = std::max(times, 1);
    kit_state().pacing.fast_forward = factor;
    backend().show_fast_forward(factor);
}

int kit_fast_forward() { return kit_state().pacing.fast_forward; }

float kit_clock() { return backend().seconds_since_midnight(); }

double kit_monotonic_clock() { return backend().monotonic_seconds(); }

void kit_delay(double seconds) {
    // Written as a negation so that NaN returns here too.
    if (!(seconds > 0.0)) return;
    wait_until(backend().monotonic_seconds() + seconds);
}

void kit_mark(std::string_view note) { backend().mark(note); }
