// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The founders of a new game and the names of every woman, founder or child.

#include <string>

#include "colony/colony_state.h"
#include "colony/random.h"

inline constexpr std::int16_t kFounderCount = 20;

// A made-up name of 4 or 5 letters, first letter upper case, never a blank.
std::string make_name(Random& random);

// Fills women 1..kFounderCount with the founders. The caller seeds the random source
// (from the clock in the game) and sets women_count.
void generate_population(ColonyState& state, Random& random);
