// SPDX-License-Identifier: GPL-3.0-or-later
// The sensible player's decisions, not only how her colonies fare: content
// once her orders are given, never moving a woman twice in a week, and each
// standing rule firing at its threshold and not one short of it.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "colony/new_game.h"
#include "colony/orders.h"
#include "colony/players.h"
#include "colony/stages.h"
#include "colony/weekly_turn.h"
#include "tests/colony/colony_fixtures.h"

namespace {

constexpr int kWeeksPerYear = 52;

// A colony of `women` Civilians (the founders over again), fed, watered and
// clothed for years, with no rocks, wood or tools and a Well for each 90.
ColonyState colony_of(int women) {
    Random random(7);
    ColonyState state;
    start_new_game(state, fixture_map(), random);
    const int founders = state.women_count;
    for (int i = 1; i <= women; ++i) {
        Woman& woman = state.women[static_cast<std::size_t>(i)];
        woman = state.women[static_cast<std::size_t>((i - 1) % founders + 1)];
        woman.occupation = Occupation::Civilian;
    }
    state.women_count = women;
    state.fruit = state.grain = state.water = state.clothes = state.cotton = 400000;
    state.rocks = state.wood = state.tools = 0;
    state.built_wells = 1 + women / 90;
    return state;
}

std::map<Occupation, int> occupations_after_a_week(ColonyState state) {
    play_week(PlayerKind::Sensible, state);
    std::map<Occupation, int> working;
    for (int i = 1; i <= state.women_count; ++i) ++working[state.women[static_cast<std::size_t>(i)].occupation];
    return working;
}

BuildingKind first_building_ordered(const ColonyState& state) {
    const auto order = next_order(PlayerKind::Sensible, state);
    return order && order->type == PlayerOrder::Type::Building ? order->kind : BuildingKind::None;
}

// Places a building of the kind, paid from stocks given for it, and leaves it
// under construction.
void start_building(ColonyState& state, BuildingKind kind) {
    const BuildingPrice price = building_price(kind);
    state.rocks += price.rocks;
    state.wood += price.wood;
    for (int r = 1; r <= kMapRows; ++r) {
        for (int c = 1; c <= kMapColumns; ++c) {
            if (land_is_free(state.map_rows, kind, c, r)) {
                ASSERT_EQ(place_building(state, kind, c, r).outcome, PlacementOutcome::Placed);
                return;
            }
        }
    }
    FAIL() << "no land for kind " << static_cast<int>(kind);
}

// A colony of `women` with every building the rules want before the
// Temples standing complete, and the Temples and Houses given.
ColonyState town_of(int women, int temples, int houses) {
    ColonyState state = colony_of(women);
    for (const BuildingKind kind :
         {BuildingKind::Plant, BuildingKind::ChildCenter, BuildingKind::TownCenter, BuildingKind::HealthCenter})
        start_building(state, kind);
    for (int t = 0; t < temples; ++t) start_building(state, BuildingKind::Temple);
    for (int h = 0; h < houses; ++h) start_building(state, BuildingKind::House);
    for (int b = 1; b <= used_building_slots(state); ++b)
        state.buildings[static_cast<std::size_t>(b)].stage = kCompleteStage;
    return state;
}

// Over twenty years of play each week's orders end because she is content,
// never by the week's bound, and no woman is given two occupations in one
// week (moved away from her work and back).
TEST(SensibleDecisions, EachWeekEndsContentWithNoWomanMovedTwice) {
    for (const std::uint32_t seed : {2u, 9u}) {
        Random random(seed);
        ColonyState state;
        start_new_game(state, fixture_map(), random);
        TurnView silent;
        for (int week = 0; week < 20 * kWeeksPerYear; ++week) {
            std::map<int, int> moved;  // orders by slot: within a week's orders no woman changes slot
            for (int given = 0; given < kMaxOrdersPerWeek; ++given) {
                const auto order = next_order(PlayerKind::Sensible, state);
                if (!order) break;
                if (order->type == PlayerOrder::Type::Building) {
                    ASSERT_EQ(place_building(state, order->kind, order->column, order->row).outcome,
                              PlacementOutcome::Placed);
                    continue;
                }
                ASSERT_EQ(++moved[order->woman], 1)
                    << "seed " << seed << ", week " << week << ", woman " << order->woman;
                ASSERT_EQ(give_occupation(state, order->woman, order->occupation), OccupationOutcome::Given);
            }
            ASSERT_FALSE(next_order(PlayerKind::Sensible, state).has_value()) << "seed " << seed << ", week " << week;
            if (weekly_turn(state, random, silent) != TurnResult::Running) break;
            state.advice_codes.clear();
        }
    }
}

TEST(SensibleDecisions, AColonyWhoseNeedsAreMetGetsNoOrder) {
    ColonyState state = colony_of(30);
    play_week(PlayerKind::Sensible, state);
    const ColonyState content = state;
    EXPECT_EQ(play_week(PlayerKind::Sensible, state), 0);
    EXPECT_TRUE(state == content);
}

// Building rules: the first building she orders on each side of a threshold.
TEST(SensibleDecisions, EachBuildingRuleFiresAtItsThreshold) {
    struct Case {
        const char* rule;
        std::function<void(ColonyState&)> setup;
        BuildingKind ordered;
    };
    const auto rich = [](ColonyState& state) {
        state.rocks = 8000;
        state.wood = 4000;
        state.tools = 60;
    };
    const Case cases[] = {
        // Wells give 200 a week; the women drink 2 each, and 20 more are wanted.
        {"90 women drink what one Well gives",
         [&](ColonyState& s) {
             s = colony_of(90), rich(s);
             s.built_wells = 1;
         },
         BuildingKind::House},
        {"91 women want a second Well",
         [&](ColonyState& s) {
             s = colony_of(91), rich(s);
             s.built_wells = 1;
         },
         BuildingKind::Well},
        // Fifty women live unsheltered; a House is wanted before the next six (or tenth) have no room.
        {"44 women and no House", [&](ColonyState& s) { s = colony_of(44), rich(s); }, BuildingKind::Plant},
        {"45 women and no House", [&](ColonyState& s) { s = colony_of(45), rich(s); }, BuildingKind::House},
        // Building needs tools: four stages' worth without a Plant.
        {"19 tools",
         [&](ColonyState& s) {
             s = colony_of(20), rich(s);
             s.tools = 19;
         },
         BuildingKind::None},
        {"20 tools",
         [&](ColonyState& s) {
             s = colony_of(20), rich(s);
             s.tools = 20;
         },
         BuildingKind::Plant},
        // At most two buildings under construction at a time.
        {"one under construction",
         [&](ColonyState& s) { s = colony_of(20), start_building(s, BuildingKind::Plant), rich(s); },
         BuildingKind::ChildCenter},
        {"two under construction",
         [&](ColonyState& s) {
             s = colony_of(20), start_building(s, BuildingKind::Plant), start_building(s, BuildingKind::ChildCenter),
             rich(s);
         },
         BuildingKind::None},
        // Two Temples, once the other buildings stand.
        {"one Temple", [&](ColonyState& s) { s = town_of(30, 1, 0), rich(s); }, BuildingKind::Temple},
        {"two Temples", [&](ColonyState& s) { s = town_of(30, 2, 0), rich(s); }, BuildingKind::None},
        // Then Houses with stone and wood to spare (10000 and 4000 beyond a House's price), until
        // there is room for twice the colony.
        {"stone and wood to spare",
         [&](ColonyState& s) {
             s = town_of(30, 2, 1), rich(s);
             s.rocks = 11500, s.wood = 4500;
         },
         BuildingKind::House},
        {"a rock short of sparing",
         [&](ColonyState& s) {
             s = town_of(30, 2, 1), rich(s);
             s.rocks = 11499, s.wood = 4500;
         },
         BuildingKind::None},
        {"a piece of wood short of sparing",
         [&](ColonyState& s) {
             s = town_of(30, 2, 1), rich(s);
             s.rocks = 11500, s.wood = 4499;
         },
         BuildingKind::None},
        {"room for twice the colony",
         [&](ColonyState& s) {
             s = town_of(30, 2, 2), rich(s);
             s.rocks = 11500, s.wood = 4500;
         },
         BuildingKind::None},
    };
    for (const Case& c : cases) {
        ColonyState state;
        c.setup(state);
        EXPECT_EQ(first_building_ordered(state), c.ordered) << c.rule;
    }
}

// Occupation rules: how many she puts to the work on each side of a threshold.
TEST(SensibleDecisions, EachOccupationRuleFiresAtItsThreshold) {
    struct Case {
        const char* rule;
        std::function<void(ColonyState&)> setup;
        Occupation occupation;
        int working;
    };
    const auto with_plant = [](ColonyState& s) { s.built_plants = 1; };
    const Case cases[] = {
        // A Teacher per twenty women, once a Child Center stands.
        {"40 women", [](ColonyState& s) { s = colony_of(40), s.built_child_centers = 1; }, Occupation::Teacher, 2},
        {"41 women", [](ColonyState& s) { s = colony_of(41), s.built_child_centers = 1; }, Occupation::Teacher, 3},
        {"no Child Center", [](ColonyState& s) { s = colony_of(41); }, Occupation::Teacher, 0},
        // Six Laborers for a building under construction, only with tools to spend.
        {"no tools",
         [](ColonyState& s) {
             s = colony_of(30), start_building(s, BuildingKind::House);
             s.tools = 0;
         },
         Occupation::Laborer, 0},
        {"one tool",
         [](ColonyState& s) {
             s = colony_of(30), start_building(s, BuildingKind::House);
             s.tools = 1;
         },
         Occupation::Laborer, 6},
        // With a Plant, Craftswomen keep a reserve of 60 tools.
        {"60 tools",
         [&](ColonyState& s) {
             s = colony_of(30), with_plant(s);
             s.tools = 60;
         },
         Occupation::Craftswoman, 0},
        {"59 tools",
         [&](ColonyState& s) {
             s = colony_of(30), with_plant(s);
             s.tools = 59;
         },
         Occupation::Craftswoman, 1},
        // And Seamstresses a cloth a week per woman, ten each: thirty women need three.
        {"clothes in store", [&](ColonyState& s) { s = colony_of(30), with_plant(s); }, Occupation::Seamstress, 3},
        {"no Plant", [](ColonyState& s) { s = colony_of(30); }, Occupation::Seamstress, 0},
        // Never a Doctor.
        {"with a Health Center",
         [](ColonyState& s) {
             s = colony_of(30);
             s.built_health_centers = 1;
         },
         Occupation::Doctor, 0},
    };
    for (const Case& c : cases) {
        ColonyState state;
        c.setup(state);
        auto working = occupations_after_a_week(state);
        EXPECT_EQ(working[c.occupation], c.working) << c.rule;
    }
}

}  // namespace
