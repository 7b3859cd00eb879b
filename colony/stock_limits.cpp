// SPDX-License-Identifier: GPL-3.0-or-later
// The stocks are cut to their limits once a week, after the upkeep has been
// taken without looking; a stock that ran out asks for help.

#include <array>

#include "colony/turn_steps.h"

namespace {

constexpr std::int32_t kFruitPerWomanWeekly = 5;

struct StockFloor {
    std::int32_t ColonyState::*stock;
    char advice;  // '\0': none
};

// Caps first, in this order.
constexpr std::array<std::int32_t ColonyState::*, 8> kCapOrder = {
    &ColonyState::fruit,  &ColonyState::grain, &ColonyState::water, &ColonyState::clothes,
    &ColonyState::cotton, &ColonyState::rocks, &ColonyState::wood,  &ColonyState::tools,
};

// Then the floors, in this order; rocks run out without advice.
constexpr std::array<StockFloor, 8> kFloorOrder = {{
    {&ColonyState::fruit, advice::kFarming},
    {&ColonyState::grain, advice::kFarming},
    {&ColonyState::water, advice::kWater},
    {&ColonyState::clothes, advice::kClothes},
    {&ColonyState::cotton, advice::kFarming},
    {&ColonyState::rocks, '\0'},
    {&ColonyState::wood, advice::kWood},
    {&ColonyState::tools, advice::kTools},
}};

}  // namespace

void limit_stocks(ColonyState& state, const TurnQuantities& q) {
    for (const auto stock : kCapOrder) {
        if (state.*stock > kStockLimit) state.*stock = kStockLimit;
    }
    for (const StockFloor& floor : kFloorOrder) {
        if (state.*floor.stock >= 0) continue;
        state.*floor.stock = 0;
        if (floor.advice != '\0') state.advice_codes += floor.advice;
    }
    // The week's harvest did not cover a week of fruit for everyone.
    if (std::int64_t{kFruitPerWomanWeekly} * state.women_count > q.weeks_fruit) state.advice_codes += advice::kFarming;
}
