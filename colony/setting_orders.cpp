// SPDX-License-Identifier: GPL-3.0-or-later
#include "colony/setting_orders.h"

#include <algorithm>

// Both orders clamp the sum before storing it, so a step past a limit lands on the limit: speed 58
// and 5 steps give 60.
void step_speed(ColonyState& state, int steps) {
    state.speed = static_cast<std::int16_t>(std::clamp(state.speed + steps, int{kSlowestSpeed}, int{kFastestSpeed}));
}

void step_birth_rate(ColonyState& state, int direction) {
    if (direction == 0) return;
    const float step = direction > 0 ? kBirthRateStep : -kBirthRateStep;
    state.birth_rate = std::clamp(state.birth_rate + step, kLowestBirthRate, kHighestBirthRate);
}
