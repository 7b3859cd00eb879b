// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The advice the player is given, as orders of the colony: a screen notes a
// code when it refuses an order (the roster, for work whose building is not
// complete), and reading the advice takes every code noted since it was last
// read. The weekly turn notes its own codes as it runs.

#include <string>

#include "colony/colony_state.h"

// Appends one code (advice::k*) to the colony's running advice.
void note_advice(ColonyState& state, char code);

// The codes noted since the advice was last taken, in the order noted; the
// colony's running advice is empty afterwards.
std::string take_advice(ColonyState& state);
