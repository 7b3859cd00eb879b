// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A new game in one call, for the simulator and the tests: new-game values,
// the given island map, the built-in records and 20 founders from an
// already seeded random source. (The game itself runs the same steps with its
// hardware check in between.)

#include "colony/colony_state.h"
#include "colony/founders.h"
#include "colony/random.h"

void start_new_game(ColonyState& state, const TerrainMap& map, Random& random);
