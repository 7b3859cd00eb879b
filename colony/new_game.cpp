// SPDX-License-Identifier: GPL-3.0-or-later
#include "colony/new_game.h"

#include "colony/founders.h"

// Fills the state in layers: base values, then map, built-in records and founders, the only step
// given `random`.
void start_new_game(ColonyState& state, const TerrainMap& map, Random& random) {
    set_new_game_values(state);
    state.map_rows = map;
    place_builtin_records(state);
    state.women_count = kFounderCount;
    generate_population(state, random);
}
