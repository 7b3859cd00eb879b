// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's two settings as orders of the colony: the speed of the game
// and the birth rate, each changed one step at a time as the status screen's
// buttons change them. The screen draws the new value; any player gives the
// same orders with the same results.

#include <cstdint>

#include "colony/colony_state.h"

inline constexpr std::int16_t kSlowestSpeed = 1;
inline constexpr std::int16_t kFastestSpeed = 60;
inline constexpr float kBirthRateStep = 0.1f;
inline constexpr float kLowestBirthRate = 0.0f;
inline constexpr float kHighestBirthRate = 1.0f;

// Speed `steps` up (positive) or down (negative), kept within
// kSlowestSpeed..kFastestSpeed.
void step_speed(ColonyState& state, int steps);

// Birth rate one kBirthRateStep up (+1) or down (-1), kept within
// kLowestBirthRate..kHighestBirthRate; 0 changes nothing. The sum stays in
// single precision, so the stored rate drifts as the player steps.
void step_birth_rate(ColonyState& state, int direction);
