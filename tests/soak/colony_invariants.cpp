// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/soak/colony_invariants.h"

#include <array>

namespace {

// Tests a colony's state against fixed rules and describes the first breach in words. Four checks
// read the same const state, and each gives back an empty text when its rules hold. The women and
// stocks checks are mostly plain ranges, while the buildings and map checks compare the records
// with the map from both sides. Their order matters: the map check walks the building slots up to
// the used count and looks up footprints by kind, and the building check has by then found both in
// range.
std::string at_tile(int column, int row) {
    return " at tile (" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

// Both ends count as inside, so callers with a start and a size must pass start + size - 1 as the
// upper end.
bool in(int value, int lo, int hi) { return value >= lo && value <= hi; }

std::string check_women(const ColonyState& state) {
    // Tested before the loop, because the count is the loop's bound and so decides which slots of
    // the array are read.
    if (!in(state.women_count, 0, kMaxWomen)) return "women_count " + std::to_string(state.women_count);
    // Women are numbered from 1, so the array's entry 0 is not looked at.
    for (int w = 1; w <= state.women_count; ++w) {
        const Woman& woman = state.women[static_cast<std::size_t>(w)];
        const std::string who = "woman " + std::to_string(w);
        if (!in(woman.health, 0, 10)) return who + " health " + std::to_string(woman.health);
        if (!in(static_cast<int>(woman.occupation), 0, 8)) return who + " occupation out of range";
        if (woman.age < 0) return who + " age " + std::to_string(woman.age);
        for (int k = 1; k <= 6; ++k) {
            // Skill 2 alone may be 0; the other five start at 1.
            if (!in(woman.skill(k), k == 2 ? 0 : 1, 10)) return who + " skill " + std::to_string(k);
        }
    }
    return "";
}

std::string check_stocks(const ColonyState& state) {
    const std::array<std::int32_t, 8> stocks = {state.rocks,  state.wood,  state.fruit,   state.grain,
                                                state.cotton, state.water, state.clothes, state.tools};
    for (std::int32_t stock : stocks) {
        if (!in(stock, 0, kStockLimit)) return "a stock of " + std::to_string(stock);
    }
    if (!in(state.speed, 1, 60)) return "speed " + std::to_string(state.speed);
    // Written as a negated "inside" test so that a NaN rate fails too: its comparisons are false,
    // and the negation turns that into a breach.
    if (!(state.birth_rate >= 0.0f && state.birth_rate <= 1.0f)) return "birth rate out of range";
    if (!in(state.week, 1, 52)) return "week " + std::to_string(state.week);
    return "";
}

std::string check_buildings(const ColonyState& state) {
    const int used = used_building_slots(state);
    if (!in(used, 1, kMaxBuildings)) return "used building slots " + std::to_string(used);
    for (int b = 1; b <= kMaxBuildings; ++b) {
        const Building& building = state.buildings[static_cast<std::size_t>(b)];
        const std::string slot = "building slot " + std::to_string(b);
        // Slots past the used count must equal a default Building, so a record left behind a hole
        // is caught here.
        if (b > used) {
            if (!(building == Building{})) return slot + " in use after the first empty slot";
            continue;
        }
        if (!in(building.stage, 1, 5)) return slot + " stage " + std::to_string(building.stage);
        // The fixed entry is tested for stage and kind only; its kind is not held to 1 to 8, nor
        // its tiles to a digit.
        if (b == 1) {
            if (building.kind != BuildingKind::FixedEntry) return "slot 1 is not the fixed entry";
            continue;
        }
        const int kind = static_cast<int>(building.kind);
        if (!in(kind, 1, 8)) return slot + " kind " + std::to_string(kind);
        const Footprint size = building_footprint(building.kind);
        // The range test above keeps this a single digit: kind 3 gives '3'.
        const char digit = static_cast<char>('0' + kind);
        // The record's column and row are the lowest of its footprint: column 4 with 2 columns
        // covers 4 and 5.
        for (int c = building.col; c < building.col + size.columns; ++c) {
            for (int r = building.row; r < building.row + size.rows; ++r) {
                if (state.map_rows.at(c, r) != digit) return slot + " not marked on the map" + at_tile(c, r);
            }
        }
    }
    // The recount writes its tallies into the state it is given, so it works on a copy and the
    // original stays as the game left it.
    ColonyState recounted = state;
    recount_building_tallies(recounted);
    if (recounted.built_fountains != state.built_fountains || recounted.built_wells != state.built_wells ||
        recounted.built_houses != state.built_houses || recounted.built_child_centers != state.built_child_centers ||
        recounted.built_plants != state.built_plants || recounted.built_health_centers != state.built_health_centers ||
        recounted.built_town_centers != state.built_town_centers || recounted.built_temples != state.built_temples) {
        return "a tally differs from the completed buildings";
    }
    return "";
}

// Every digit tile lies under a building of that kind, every tree tile holds a tree.
std::string check_map(const ColonyState& state) {
    const int used = used_building_slots(state);
    for (int r = 1; r <= kMapRows; ++r) {
        for (int c = 1; c <= kMapColumns; ++c) {
            const char letter = state.map_rows.at(c, r);
            if (letter >= '1' && letter <= '8') {
                bool covered = false;
                // Starts at 2 because slot 1 is the fixed entry, which has no digit of its own.
                for (int b = 2; b <= used && !covered; ++b) {
                    const Building& building = state.buildings[static_cast<std::size_t>(b)];
                    const Footprint size = building_footprint(building.kind);
                    // The kind must match as well as the place: a '3' inside the footprint of a
                    // kind 5 building is not covered by it.
                    covered = static_cast<int>(building.kind) == letter - '0' &&
                              in(c, building.col, building.col + size.columns - 1) &&
                              in(r, building.row, building.row + size.rows - 1);
                }
                if (!covered) return std::string("digit ") + letter + " without a building" + at_tile(c, r);
            }
            if (letter == map_letter::kTree) {
                bool found = false;
                for (int t = 1; t <= kMaxTrees && !found; ++t) {
                    const FruitTree& tree = state.trees[static_cast<std::size_t>(t)];
                    // An empty slot is passed over whatever its column and row say, so it cannot
                    // vouch for a tree tile.
                    found = tree.kind != TreeKind::None && tree.col == c && tree.row == r;
                }
                if (!found) return "tree tile without a tree" + at_tile(c, r);
            }
        }
    }
    // The other direction: each tree on record must stand on a tree tile, which the walk over the
    // map cannot show.
    for (int t = 1; t <= kMaxTrees; ++t) {
        const FruitTree& tree = state.trees[static_cast<std::size_t>(t)];
        if (tree.kind == TreeKind::None) continue;
        const std::string slot = "tree slot " + std::to_string(t);
        if (state.map_rows.at(tree.col, tree.row) != map_letter::kTree) return slot + " not on a tree tile";
        if (!in(tree.stage, 1, 5) || !in(tree.countdown, 0, 89) || !in(tree.birds, 0, 6)) {
            return slot + " out of range";
        }
    }
    return "";
}

}  // namespace

std::string broken_colony_invariant(const ColonyState& state) {
    // The checks share one signature, so the list holds plain function pointers; a new check that
    // relies on another's ranges belongs after it.
    for (auto check : {check_women, check_stocks, check_buildings, check_map}) {
        std::string broken = check(state);
        if (!broken.empty()) return broken;
    }
    return "";
}
