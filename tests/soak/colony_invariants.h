// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What must hold of a colony between two weekly turns, whatever the player
// did: counts and records in range, the building list without holes, the
// tallies equal to the completed buildings, and the map's building digits and
// tree tiles agreeing with the records. Returns the first broken rule, or "".

#include <string>

#include "colony/colony_state.h"

std::string broken_colony_invariant(const ColonyState& state);
