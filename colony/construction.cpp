// SPDX-License-Identifier: GPL-3.0-or-later
// Construction: the Laborers' points are spent on the buildings in slot
// order, one stage per building and week; Fountains gather cats; advice for
// the buildings the colony still lacks.

#include <algorithm>

#include "colony/stages.h"
#include "colony/turn_steps.h"
#include "numbers/rounding.h"

namespace {

constexpr int kPointsPerStage = 5;    // taken before the step...
constexpr int kPointsAfterStage = 1;  // ... and one more after it: 6 in all
constexpr std::int32_t kToolsPerStage = 5;
constexpr int kCatChance = 15;  // a Fountain gains a cat when d(15) is 9
constexpr int kCatDraw = 9;
constexpr std::int16_t kMaxCats = 32700;

struct ProductionRates {
    std::int32_t rocks, wood, cotton, fruit, grain, spare, tools;
};
// The rates once the colony has its (first) Town Center.
constexpr ProductionRates kTownCenterRates{75, 50, 25, 7, 25, 7, 15};

void set_town_center_rates(ColonyState& state) {
    state.rate_rocks = kTownCenterRates.rocks;
    state.rate_wood = kTownCenterRates.wood;
    state.rate_cotton = kTownCenterRates.cotton;
    state.rate_fruit = kTownCenterRates.fruit;
    state.rate_grain = kTownCenterRates.grain;
    state.rate_spare = kTownCenterRates.spare;
    state.rate_tools = kTownCenterRates.tools;
}

bool counted_on_completion(BuildingKind kind) { return kind >= BuildingKind::House && kind <= BuildingKind::Temple; }

void complete(ColonyState& state, const Building& building) {
    if (counted_on_completion(building.kind)) ++*building_tally(state, building.kind);
    // Again at every later completion while there is exactly one, to the same values.
    if (state.built_town_centers == 1) set_town_center_rates(state);
}

}  // namespace

int construction_points(int laborers, std::int32_t tools) {
    int points = 0;
    for (int i = 0; i < laborers; ++i) {
        // One point while the tools exceed the points so far; beyond that
        // points + 0.5 is rounded, which only lifts an odd count.
        if (std::int64_t{tools} - points > 0) {
            ++points;
        } else {
            points = static_cast<int>(nearest_div(2 * std::int64_t{points} + 1, 2));
        }
    }
    return points;
}

void building_pass(ColonyState& state, TurnQuantities& q, Random& random, TurnView& view) {
    int& points = q.construction_points;
    for (int b = 1; b <= kMaxBuildings; ++b) {
        Building& building = state.buildings[static_cast<std::size_t>(b)];
        if (building.kind == BuildingKind::Fountain && random.d(kCatChance) == kCatDraw &&
            building.occupants < kMaxCats) {
            ++building.occupants;
        }
        if (building.kind == BuildingKind::None) break;
        if (building.stage >= kCompleteStage) continue;
        if (points < kPointsPerStage) {
            state.advice_codes += advice::kLaborers;
            continue;
        }
        points -= kPointsPerStage;
        // The step is made even with fewer than 5 tools.
        state.tools = static_cast<std::int32_t>(std::max<std::int64_t>(std::int64_t{state.tools} - kToolsPerStage, 0));
        ++building.stage;
        if (building.stage == kCompleteStage) complete(state, building);
        view.building_advanced(state, b);
        points -= kPointsAfterStage;
    }
}

void advise_on_missing_buildings(ColonyState& state) {
    if (state.built_temples == 0) state.advice_codes += advice::kNoTemple;
    if (state.built_child_centers == 0) state.advice_codes += advice::kNoChildCenter;
    if (state.built_plants == 0) state.advice_codes += advice::kNoPlant;
    if (state.built_health_centers == 0) state.advice_codes += advice::kNoHealthCenter;
    if (state.built_wells == 0 && state.built_fountains == 0) state.advice_codes += advice::kWater;
}
