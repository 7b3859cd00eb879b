// SPDX-License-Identifier: GPL-3.0-or-later
#include "colony/weekly_turn.h"

#include "colony/saved_game_ranges.h"
#include "colony/stages.h"
#include "colony/turn_steps.h"
#include "colony/wrapping.h"

namespace {
// Runs one week as an ordered chain of steps that share the colony and a TurnQuantities made fresh
// for each call. Earlier steps fill what later ones read: the tree census feeds the Farmers'
// harvest, and the staff counts feed the health and education rules. When week 52 passes, the
// calendar goes to week 1 and sets new_year, which adds the rebuild of the women list and the
// report.
constexpr std::int32_t kWaterPerWell = 200;
constexpr std::int16_t kWeeksPerYear = 52;
}  // namespace

void add_well_water(ColonyState& state) {
    state.water = wrap32(std::int64_t{state.water} + std::int64_t{kWaterPerWell} * state.built_wells);
}

void advance_calendar(ColonyState& state, TurnQuantities& q, TurnView& view) {
    state.week = wrap16(state.week + 1);
    if (state.week == kWeeksPerYear + 1) {
        state.week = 1;
        state.year = count_up16(state.year, saved_range::kYear.hi);
        q.new_year = true;
    }
    view.week_changed(state);
}

void count_trees(const ColonyState& state, TurnQuantities& q) {
    for (int t = 1; t <= kMaxTrees; ++t) {
        const FruitTree& tree = state.trees[static_cast<std::size_t>(t)];
        if (static_cast<int>(tree.kind) > 0) ++q.trees_in_use;
        if (tree.stage == kFullGrownStage) ++q.full_grown_trees;
    }
}

TurnResult weekly_turn(ColonyState& state, Random& random, TurnView& view) {
    TurnQuantities q;
    add_well_water(state);
    advance_calendar(state, q, view);
    count_trees(state, q);
    work_pass(state, q, random, view);
    make_clothes(state, q);
    // Sets the teaching level that upkeep_pass reads; if it ran later, education would be worked
    // out from level 0.
    advise_on_staff(state, q);
    q.birth_threshold = birth_threshold(state.birth_rate);
    upkeep_pass(state, q);
    house_women(state);
    limit_stocks(state, q);
    q.construction_points = construction_points(q.laborers, state.tools);
    building_pass(state, q, random, view);
    advise_on_missing_buildings(state);
    tree_pass(state, random, view);
    if (!q.new_year) return TurnResult::Running;
    rebuild_women_list(state, q, random);
    return report_year(state, q, view);
}
