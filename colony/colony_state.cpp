// SPDX-License-Identifier: GPL-3.0-or-later
#include "colony/colony_state.h"

#include <algorithm>

void Woman::set_name(std::string_view text) {
    // Blanks go in first, so a shorter name leaves no letters of the old one behind.
    name.fill(' ');
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), name.size()), name.begin());
}

std::int16_t Woman::skill(int k) const {
    switch (k) {
    case 1: return skill1;
    case 2: return skill2;
    case 3: return skill3;
    case 4: return skill4;
    case 5: return skill5;
    case 6: return skill6;
    default: return 0;
    }
}

char TerrainMap::at(int column, int row) const {
    // The row is checked before it is used as an index; columns count from 1, so column 1 is
    // character 0 of the string.
    if (row < 1 || row > kMapRows || column < 1) return '\0';
    const std::string& text = rows[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(column) > text.size()) return '\0';
    return text[static_cast<std::size_t>(column - 1)];
}

void TerrainMap::set(int column, int row, char letter) {
    if (row < 1 || row > kMapRows || column < 1) return;
    std::string& text = rows[static_cast<std::size_t>(row)];
    // Rows may be shorter than the map is wide, and are empty in a new game; a write past the end
    // is dropped and never lengthens the row.
    if (static_cast<std::size_t>(column) > text.size()) return;
    text[static_cast<std::size_t>(column - 1)] = letter;
}

void set_new_game_values(ColonyState& state) { state = ColonyState{}; }

void place_builtin_records(ColonyState& state) {
    // Four full-grown trees, one of each kind, in columns 1..4 of row 14.
    constexpr std::array<FruitTree, 4> kBuiltinTrees = {{
        {TreeKind::Orange, 1, 14, 5, 0, 5},
        {TreeKind::Apple, 2, 14, 5, 0, 3},
        {TreeKind::Plum, 3, 14, 5, 0, 2},
        {TreeKind::Apricot, 4, 14, 5, 0, 6},
    }};
    for (std::size_t i = 0; i < kBuiltinTrees.size(); ++i) state.trees[i + 1] = kBuiltinTrees[i];
    // Stage 5 makes the slot count as used; at stage 0 the scans below would stop here and miss
    // every later building.
    state.buildings[1] = Building{BuildingKind::FixedEntry, 13, 7, 5, 0, 20};
}

std::int16_t* building_tally(ColonyState& state, BuildingKind kind) {
    switch (kind) {
    case BuildingKind::Fountain: return &state.built_fountains;
    case BuildingKind::Well: return &state.built_wells;
    case BuildingKind::House: return &state.built_houses;
    case BuildingKind::ChildCenter: return &state.built_child_centers;
    case BuildingKind::Plant: return &state.built_plants;
    case BuildingKind::HealthCenter: return &state.built_health_centers;
    case BuildingKind::TownCenter: return &state.built_town_centers;
    case BuildingKind::Temple: return &state.built_temples;
    default: return nullptr;
    }
}

void recount_building_tallies(ColonyState& state) {
    // Each kind from 1 to 8 has a tally, so the pointer needs no null test here; widening the
    // range would need one.
    for (int k = 1; k <= 8; ++k) *building_tally(state, static_cast<BuildingKind>(k)) = 0;
    for (int b = 1; b <= kMaxBuildings && state.buildings[b].stage != 0; ++b) {
        const Building& building = state.buildings[b];
        if (building.stage != 5) continue;
        // The fixed entry in slot 1 gets this far, being at stage 5, but has no tally and is
        // passed over.
        if (std::int16_t* tally = building_tally(state, building.kind)) ++*tally;
    }
}

int used_building_slots(const ColonyState& state) {
    // m is the last slot known to be used: with slots 1 to 3 used and slot 4 at stage 0 the result
    // is 3. A full list ends at kMaxBuildings without reading beyond it.
    int m = 0;
    while (m < kMaxBuildings && state.buildings[m + 1].stage != 0) ++m;
    return m;
}
