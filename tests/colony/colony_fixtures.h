// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colonies for the tests, the benchmarks and the fuzz corpus: a small island
// map, hand-made women, a full colony at every capacity, a large colony that
// holds steady for a century, and varied valid colonies for the save file.

#include <string>
#include <vector>

#include "colony/colony_state.h"
#include "colony/random.h"
#include "colony/turn_view.h"

// The test island (tests/colony/fixtures/island.map).
std::string fixture_map_path();
TerrainMap fixture_map();

// New-game values, the test island and the built-in records, but no women.
ColonyState empty_colony();

// A woman with all six skills at `skill`, full health and no children due.
Woman make_woman(std::int16_t age, Occupation occupation, std::int16_t skill = 10);
// Appends women to slots women_count + 1.. and raises women_count.
void add_women(ColonyState& state, int count, const Woman& woman);
// Places a building into the next free slot (map letters untouched).
int add_building(ColonyState& state, BuildingKind kind, std::int16_t col, std::int16_t row, std::int16_t stage);

// 500 women of every occupation, 240 buildings of every kind and stage, 37 trees.
ColonyState full_colony(std::uint32_t seed);
// Hundreds of women, dozens of buildings, birth rate 0: neither dies out nor
// wins for at least a hundred years.
ColonyState stable_colony();
// Any colony the save file can hold, drawn from the random source.
ColonyState random_valid_colony(Random& random);

// Records what the weekly turn shows, in order.
struct RecordingView final : TurnView {
    struct Event {
        std::string what;  // "week", "building", "planted", "grown", "year"
        int slot = 0;      // building or tree slot; week number for "week"
        int stage = 0;     // the stage shown (buildings and trees)
        int births = 0, deaths = 0, women = 0;
    };
    std::vector<Event> events;

    void week_changed(const ColonyState& s) override { events.push_back({"week", s.week}); }
    void building_advanced(const ColonyState& s, int slot) override {
        events.push_back({"building", slot, s.buildings[static_cast<std::size_t>(slot)].stage});
    }
    void tree_planted(const ColonyState& s, int slot) override {
        events.push_back({"planted", slot, s.trees[static_cast<std::size_t>(slot)].stage});
    }
    void tree_grown(const ColonyState& s, int slot) override {
        events.push_back({"grown", slot, s.trees[static_cast<std::size_t>(slot)].stage});
    }
    void year_report(const ColonyState& s, int births, int deaths) override {
        events.push_back({"year", s.year, 0, births, deaths, s.women_count});
    }
    int count(const std::string& what) const;
};
