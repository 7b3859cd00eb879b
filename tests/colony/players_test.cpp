// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in players: an idle colony starves in its first or second year;
// a sensible one gives only orders the colony accepts and keeps its women
// alive for decades.

#include <gtest/gtest.h>

#include "colony/new_game.h"
#include "colony/orders.h"
#include "colony/players.h"
#include "colony/weekly_turn.h"
#include "tests/colony/colony_fixtures.h"

namespace {

constexpr int kWeeksPerYear = 52;

struct Outcome {
    TurnResult result = TurnResult::Running;
    int year = 0;  // the year it ended in, or the last year played
};

// A new game on the test island, played by the player for up to `years`.
Outcome play(PlayerKind player, std::uint32_t seed, int years) {
    Random random(seed);
    ColonyState state;
    start_new_game(state, fixture_map(), random);
    TurnView silent;
    TurnResult result = TurnResult::Running;
    for (int week = 0; week < years * kWeeksPerYear && result == TurnResult::Running; ++week) {
        play_week(player, state);
        result = weekly_turn(state, random, silent);
        state.advice_codes.clear();
    }
    return {result, state.year};
}

TEST(Players, AreNamedIdleAndSensible) {
    EXPECT_EQ(player_named("idle"), PlayerKind::Idle);
    EXPECT_EQ(player_named("sensible"), PlayerKind::Sensible);
    EXPECT_FALSE(player_named("Sensible").has_value());
    EXPECT_FALSE(player_named("").has_value());
}

TEST(IdlePlayer, GivesNoOrders) {
    Random random(3);
    ColonyState state;
    start_new_game(state, fixture_map(), random);
    const ColonyState before = state;
    EXPECT_EQ(play_week(PlayerKind::Idle, state), 0);
    EXPECT_TRUE(state == before);
}

TEST(IdlePlayer, ColoniesOfANewGameAreLostInTheirFirstOrSecondYear) {
    // Nobody works: fruit, grain and water last 25 weeks, and then every
    // week without them takes one of ten health.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const Outcome outcome = play(PlayerKind::Idle, seed, 5);
        EXPECT_EQ(outcome.result, TurnResult::Lost) << "seed " << seed;
        EXPECT_GE(outcome.year, 1) << "seed " << seed;
        EXPECT_LE(outcome.year, 2) << "seed " << seed;
    }
}

TEST(SensiblePlayer, FirstWeekPutsEveryoneToWorkAndBuildsAWell) {
    Random random(5);
    ColonyState state;
    start_new_game(state, fixture_map(), random);
    const int orders = play_week(PlayerKind::Sensible, state);
    EXPECT_EQ(orders, 21) << "a Well and an occupation for each of the 20 founders";
    EXPECT_EQ(state.built_wells, 1);
    for (int i = 1; i <= state.women_count; ++i) {
        EXPECT_NE(state.women[static_cast<std::size_t>(i)].occupation, Occupation::Civilian) << "woman " << i;
    }
    // Content once her orders are given: the same colony asks for nothing more.
    EXPECT_FALSE(next_order(PlayerKind::Sensible, state).has_value());
}

TEST(SensiblePlayer, EveryOrderIsOneTheColonyAccepts) {
    // Orders given one at a time through the colony's rules over ten years:
    // never a price that cannot be paid, land that is not free, or a
    // building an occupation still lacks.
    Random random(11);
    ColonyState state;
    start_new_game(state, fixture_map(), random);
    TurnView silent;
    int orders = 0;
    for (int week = 0; week < 10 * kWeeksPerYear; ++week) {
        for (int i = 0; i < kMaxOrdersPerWeek; ++i) {
            const auto order = next_order(PlayerKind::Sensible, state);
            if (!order) break;
            ++orders;
            if (order->type == PlayerOrder::Type::Building) {
                ASSERT_EQ(place_building(state, order->kind, order->column, order->row).outcome,
                          PlacementOutcome::Placed)
                    << "week " << week << ", kind " << static_cast<int>(order->kind);
            } else {
                ASSERT_NE(order->occupation, Occupation::Doctor) << "Doctors leave every child at health 0";
                ASSERT_EQ(give_occupation(state, order->woman, order->occupation), OccupationOutcome::Given)
                    << "week " << week;
            }
        }
        ASSERT_EQ(weekly_turn(state, random, silent), TurnResult::Running);
        state.advice_codes.clear();
    }
    EXPECT_GT(orders, 20);
    EXPECT_GE(state.built_plants, 1);
    EXPECT_GE(state.built_child_centers, 1);
}

TEST(SensiblePlayer, KeepsMostColoniesAliveForTwentyYears) {
    // A woman dies only when her health runs out, and it falls only through
    // shortages, too few Houses or Doctors. The player keeps every stock the
    // women use coming in at least as fast as it goes, builds the Well before
    // the start's water is drunk (25 weeks) and Houses ahead of the colony,
    // and never gives Doctors. A lost colony is then a fault in those rules,
    // which would lose them all; nine in ten leaves room for a rare start
    // whose founders farm too poorly, not for a broken rule.
    constexpr int kColonies = 40;
    int alive = 0;
    for (std::uint32_t seed = 1; seed <= kColonies; ++seed) {
        if (play(PlayerKind::Sensible, seed, 20).result == TurnResult::Running) ++alive;
    }
    EXPECT_GE(alive, kColonies * 9 / 10);
}

}  // namespace
