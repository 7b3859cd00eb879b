// SPDX-License-Identifier: GPL-3.0-or-later
// The manual player does the manual's "A good start" to the letter: she
// looks at the colony once a week, so a short week makes one more Farmer,
// never the whole colony.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "colony/advice_orders.h"
#include "colony/new_game.h"
#include "colony/players.h"
#include "colony/weekly_turn.h"
#include "tests/colony/colony_fixtures.h"

namespace {

constexpr int kWeeksPerYear = 52;

int farmers(const ColonyState& state) {
    int count = 0;
    for (int i = 1; i <= state.women_count; ++i)
        count += state.women[static_cast<std::size_t>(i)].occupation == Occupation::Farmer ? 1 : 0;
    return count;
}

// What Status shows as short: grain or fruit under 100 for each woman, or
// clothes under 50 for each.
bool short_of_food_or_clothes(const ColonyState& state) {
    const std::int64_t n = state.women_count;
    return state.grain < 100 * n || state.fruit < 100 * n || state.clothes < 50 * n;
}

// The manual's third step: at least half the women farming, and one more
// Farmer in a week that starts short.
int farmers_allowed(int before, int women, bool short_week) {
    return std::max((women + 1) / 2, before + (short_week ? 1 : 0));
}

// A colony of the test island after `weeks` of the manual player, as the
// study plays it.
ColonyState played(int weeks, Random& random) {
    ColonyState state;
    start_new_game(state, fixture_map(), random);
    TurnView silent;
    for (int week = 0; week < weeks; ++week) {
        play_week(PlayerKind::Manual, state);
        if (weekly_turn(state, random, silent) != TurnResult::Running) break;
        take_advice(state);
    }
    return state;
}

TEST(ManualPlayer, NoWeekRaisesTheFarmersByMoreThanTheManualAllows) {
    int short_weeks = 0;
    for (std::uint32_t seed = 70; seed < 76; ++seed) {
        Random random(seed);
        ColonyState state;
        start_new_game(state, fixture_map(), random);
        TurnView silent;
        TurnResult result = TurnResult::Running;
        for (int week = 1; week <= 160 * kWeeksPerYear && result == TurnResult::Running; ++week) {
            const int before = farmers(state);
            const bool short_week = short_of_food_or_clothes(state);
            short_weeks += short_week ? 1 : 0;
            play_week(PlayerKind::Manual, state);
            ASSERT_LE(farmers(state), farmers_allowed(before, state.women_count, short_week))
                << "seed " << seed << ", week " << week << ", " << state.women_count << " women, "
                << (short_week ? "short" : "not short") << ", Farmers before " << before;
            result = weekly_turn(state, random, silent);
            take_advice(state);
        }
        EXPECT_EQ(result, TurnResult::Won) << "seed " << seed;
    }
    EXPECT_GT(short_weeks, 0) << "no week was short: the rule went untried";
}

// One week, short of one thing or of none: exactly one more Farmer when
// short, none when not.
TEST(ManualPlayer, AShortWeekMakesExactlyOneMoreFarmer) {
    struct Case {
        const char* what;
        std::int32_t ColonyState::*stock;
        std::int32_t per_woman;  // the stock is set just under this for each woman
        int more;
    };
    const Case cases[] = {
        {"grain", &ColonyState::grain, 100, 1},
        {"fruit", &ColonyState::fruit, 100, 1},
        {"clothes", &ColonyState::clothes, 50, 1},
        {"nothing", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        Random random(70);
        ColonyState state = played(30 * kWeeksPerYear, random);
        state.grain = state.fruit = state.clothes = 400000;
        play_week(PlayerKind::Manual, state);  // settles the week's other orders
        ASSERT_FALSE(short_of_food_or_clothes(state));
        ASSERT_GE(farmers(state), 1);
        ASSERT_LT(farmers(state) + 1, state.women_count) << "room for more Farmers";
        if (c.stock) state.*c.stock = c.per_woman * state.women_count - 1;
        const int before = farmers(state);
        play_week(PlayerKind::Manual, state);
        EXPECT_EQ(farmers(state), before + c.more) << "short of " << c.what;
    }
}

}  // namespace
