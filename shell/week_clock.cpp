// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/week_clock.h"

namespace {

// Waits are sums of sixtieths of a second; a deadline they meet exactly
// must not miss by a rounding step.
constexpr double kTimeSlack = 1e-6;

}  // namespace

void WeekClock::restart(double now, int speed) { deadline_ = now + (61 - speed); }

bool WeekClock::due(double now) const { return deadline_ <= now + kTimeSlack; }
