// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps of one weekly turn, in the order weekly_turn runs them. Each works
// on women 1..women_count as the count stood when the step began. They are
// separate so the tests can drive one step on a prepared colony.

#include "colony/colony_state.h"
#include "colony/random.h"
#include "colony/turn_quantities.h"
#include "colony/turn_view.h"

// Calendar: wells, week and year, tree census (weekly_turn.cpp).
void add_well_water(ColonyState& state);
void advance_calendar(ColonyState& state, TurnQuantities& q, TurnView& view);
void count_trees(const ColonyState& state, TurnQuantities& q);

// Work (work_pass.cpp).
void work_pass(ColonyState& state, TurnQuantities& q, Random& random, TurnView& view);
void make_clothes(ColonyState& state, const TurnQuantities& q);
void advise_on_staff(ColonyState& state, TurnQuantities& q);  // teaching level, advice 7 and 8

// Women's lives (women_life.cpp).
int birth_threshold(float birth_rate);
void upkeep_pass(ColonyState& state, TurnQuantities& q);
void house_women(ColonyState& state);

// Stocks (stock_limits.cpp).
void limit_stocks(ColonyState& state, const TurnQuantities& q);

// Construction (construction.cpp).
int construction_points(int laborers, std::int32_t tools);
void building_pass(ColonyState& state, TurnQuantities& q, Random& random, TurnView& view);
void advise_on_missing_buildings(ColonyState& state);

// Fruit trees (fruit_trees.cpp).
// A Forester's planting: the first forest ground in columns 1..8 of rows 14..24.
void plant_tree(ColonyState& state, TurnQuantities& q, Random& random, TurnView& view);
void tree_pass(ColonyState& state, Random& random, TurnView& view);

// The new year (year_end.cpp).
void rebuild_women_list(ColonyState& state, const TurnQuantities& q, Random& random);
TurnResult report_year(const ColonyState& state, const TurnQuantities& q, TurnView& view);
