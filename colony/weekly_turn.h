// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One week of the colony: wells, calendar, work, upkeep, housing, stock
// limits, construction, fruit trees and, at a new year, births, deaths and the
// year report. The game calls it when the week clock runs out.

#include "colony/colony_state.h"
#include "colony/random.h"
#include "colony/turn_view.h"

// Lost when no woman is left after a new year, Won when there are 500;
// the caller then ends the game.
TurnResult weekly_turn(ColonyState& state, Random& random, TurnView& view);
