// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three averages the status screen shows over the living women: health,
// skill and the efficiency made of the two.

#include <cstdint>

#include "colony/colony_state.h"

struct StatusAverages {
    std::int64_t health = 0;
    std::int64_t skill = 0;
    std::int64_t efficiency = 0;  // a percentage
};

// Integer sums over women 1..women_count, divided in floating point and
// rounded with nearest(); the efficiency is worked out from the two rounded
// averages. A colony without women (the game has ended by then) shows zeros.
StatusAverages status_averages(const ColonyState& state);

// The birth rate as the screen shows it: nearest(birth_rate x 100), the
// product taken in single precision.
std::int64_t birth_rate_percent(float birth_rate);
