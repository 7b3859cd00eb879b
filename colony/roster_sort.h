// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The roster's sort: the colony's own array of women reordered by one column,
// highest first. The weekly turn, the status averages and a saved game all see
// the new order.

#include <cstdint>

#include "colony/colony_state.h"

inline constexpr std::int16_t kSortByOccupation = 0;  // 1..6 sort by skill1..skill6
inline constexpr std::int16_t kLastSortColumn = 6;

// Slots 1..women_count in descending order of the column's key, by exchanging
// whole records: for each i, every later j whose key is greater than i's
// (compared as signed 16-bit numbers) is exchanged with i. Not stable: women
// with equal keys end in the order these exchanges leave them in, which is
// part of the game's behaviour. Any other column leaves the array as it is.
void sort_roster(ColonyState& state, std::int16_t column);
