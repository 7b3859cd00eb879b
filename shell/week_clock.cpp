// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/week_clock.h"

#include <algorithm>

namespace {

// Waits are sums of sixtieths of a second; a deadline they meet exactly
// must not miss by a rounding step.
constexpr double kTimeSlack = 1e-6;

}  // namespace

void WeekClock::restart(double now, int speed) { deadline_ = now + static_cast<double>(61 - speed) / times_; }

bool WeekClock::due(double now) const { return deadline_ <= now + kTimeSlack; }

void WeekClock::set_times(double now, int times) {
    const int factor = std::max(times, 1);
    if (deadline_ > now) deadline_ = now + (deadline_ - now) * times_ / factor;
    times_ = factor;
}
