// SPDX-License-Identifier: GPL-3.0-or-later
// Whole turns: the calendar, the order of the steps, what the view is told,
// and the year's end with its result.

#include <gtest/gtest.h>

#include <algorithm>

#include "colony/new_game.h"
#include "colony/saved_game.h"
#include "colony/weekly_turn.h"
#include "tests/colony/colony_fixtures.h"

namespace {

// Farmers and Seamstresses enough that nobody goes short, plus a Well.
ColonyState fed_colony(int farmers, int seamstresses) {
    ColonyState state = empty_colony();
    add_women(state, farmers, make_woman(30, Occupation::Farmer));
    add_women(state, seamstresses, make_woman(30, Occupation::Seamstress));
    // The Well's 200 water a week covers 100 women at 2 each, so these small colonies never run
    // dry. The final 5 adds the building as completed.
    add_building(state, BuildingKind::Well, 11, 2, 5);
    return state;
}

// The calendar moves on within the turn, so the view hears of the week just begun, 1, and not of
// the finished 52. That event opens the turn and the year's report closes it.
TEST(WeeklyTurn, Week52TurnsIntoWeekOneOfTheNextYear) {
    ColonyState state = fed_colony(2, 1);
    state.week = 52;
    state.year = 4;
    Random random(1);
    RecordingView view;
    EXPECT_EQ(weekly_turn(state, random, view), TurnResult::Running);
    EXPECT_EQ(state.week, 1);
    EXPECT_EQ(state.year, 5);
    ASSERT_FALSE(view.events.empty());
    EXPECT_EQ(view.events.front().what, "week");
    EXPECT_EQ(view.events.front().slot, 1);
    EXPECT_EQ(view.events.back().what, "year");
    EXPECT_EQ(view.events.back().slot, 5);
    EXPECT_EQ(state.women[1].age, 31);  // the new year's ageing
}

// A colony at the limit stays one its own save takes back.
TEST(WeeklyTurn, AgesAndTheYearStopAtTheLargestValueASaveHolds) {
    ColonyState state = fed_colony(2, 1);
    state.week = 52;
    state.year = 32767;
    state.women[1].age = 32767;
    // One below the limit, so ordinary ageing takes her to exactly 32767, while the woman above
    // must stay where she is.
    state.women[2].age = 32766;
    Random random(1);
    RecordingView view;
    weekly_turn(state, random, view);
    EXPECT_EQ(state.year, 32767);
    std::int16_t oldest = 0;
    for (int i = 1; i <= state.women_count; ++i) {
        // A 16-bit age pushed past 32767 would wrap to a negative number. The maximum alone could
        // miss that, because another woman still reaches the limit.
        EXPECT_GE(state.women[i].age, 0) << i;
        oldest = std::max(oldest, state.women[i].age);
    }
    EXPECT_EQ(oldest, 32767);
    ColonyState loaded;
    std::string why;
    EXPECT_TRUE(parse_saved_game(saved_game_text(state), loaded, why)) << why;
    EXPECT_EQ(loaded.year, 32767);
}

TEST(WeeklyTurn, AnOrdinaryWeekHasNoYearReport) {
    ColonyState state = fed_colony(2, 1);
    state.week = 10;
    Random random(1);
    RecordingView view;
    EXPECT_EQ(weekly_turn(state, random, view), TurnResult::Running);
    EXPECT_EQ(state.week, 11);
    EXPECT_EQ(view.count("week"), 1);
    EXPECT_EQ(view.count("year"), 0);
    EXPECT_EQ(state.women[1].age, 30);
}

TEST(WeeklyTurn, WellsAddWaterBeforeTheUpkeep) {
    // Three women drink 3 x 2 = 6 water and only 4 are left. With a Well the
    // week's 200 come first: 4 + 200 - 6 = 198 and nobody goes short. Without
    // one the third woman's drink takes the water to -2 and costs her 1 health.
    for (const bool well : {true, false}) {
        SCOPED_TRACE(well ? "with a Well" : "without a Well");
        ColonyState state = empty_colony();
        if (well) add_building(state, BuildingKind::Well, 11, 2, 5);
        add_women(state, 3, make_woman(30, Occupation::Civilian));
        state.water = 4;
        Random random(1);
        RecordingView view;
        weekly_turn(state, random, view);
        // Without a Well the upkeep leaves -2, and the stock limits lift it to 0 before the turn
        // ends. The shortage then shows only in the third woman's health.
        EXPECT_EQ(state.water, well ? 198 : 0);
        EXPECT_EQ(state.women[1].health, 10);
        EXPECT_EQ(state.women[2].health, 10);
        EXPECT_EQ(state.women[3].health, well ? 10 : 9);
    }
}

// The work pass counts the Seamstresses into the turn's quantities and the clothes step reads that
// count. Run the other way round, the clothes step would see 0 Seamstresses and make nothing.
TEST(WeeklyTurn, SeamstressesCountedInTheWorkPassMakeClothesTheSameWeek) {
    // One Seamstress, 50 cotton, one woman's clothes left: 10 clothes are made
    // from the 50 cotton before the upkeep takes 2, so nobody goes short.
    ColonyState state = empty_colony();
    add_women(state, 1, make_woman(30, Occupation::Seamstress));
    add_women(state, 1, make_woman(30, Occupation::Civilian));
    state.cotton = 50;
    state.clothes = 1;
    Random random(1);
    RecordingView view;
    weekly_turn(state, random, view);
    EXPECT_EQ(state.cotton, 0);
    EXPECT_EQ(state.clothes, 1 + 10 - 2);
    // Were the upkeep first, the single piece of clothes would go to woman 1 and leave -1 at woman
    // 2, costing her 1 health.
    EXPECT_EQ(state.women[2].health, 10);
}

// Each step appends its codes to one string, so comparing the whole string checks the order of the
// steps as well as the advice.
TEST(WeeklyTurn, AdviceComesInTheOrderOfTheSteps) {
    ColonyState state;
    Random random(2);
    start_new_game(state, fixture_map(), random);
    RecordingView view;
    weekly_turn(state, random, view);
    // Staff (7, 8), the week's harvest (1), then the missing buildings (9, A, B, C, 2).
    EXPECT_EQ(state.advice_codes, "7819ABC2");
}

TEST(WeeklyTurn, APlantedTreeLosesAWeekInTheSameTurn) {
    ColonyState state = fed_colony(2, 1);
    add_women(state, 1, make_woman(30, Occupation::Forester));
    RecordingView view;
    // Whether the Forester plants depends on the random numbers, so seeds are tried from 1 upwards
    // until a turn plants a tree. Each try works on a copy, so a failed one leaves the colony
    // unchanged.
    for (std::uint32_t seed = 1; view.count("planted") == 0; ++seed) {
        ColonyState trial = state;
        Random random(seed);
        view = RecordingView{};
        weekly_turn(trial, random, view);
        if (view.count("planted") == 1) state = trial;
    }
    EXPECT_EQ(state.trees[5].stage, 1);
    // Planted with 80 to 89 weeks to go, the tree already loses one in the same turn, which leaves
    // 79 to 88.
    EXPECT_GE(state.trees[5].countdown, 79);
    EXPECT_LE(state.trees[5].countdown, 88);
}

// Deaths are settled only at a new year, so women whose health is long gone still count until turn
// 52. Then all 20 go at once, and the year's report is still told although the game is lost.
TEST(WeeklyTurn, AnUntendedNewGameDiesOutInItsFirstYear) {
    ColonyState state;
    Random random(5);
    start_new_game(state, fixture_map(), random);
    RecordingView view;
    TurnResult result = TurnResult::Running;
    // Also limits the loop: a colony that never dies out ends after 1000 turns and fails the
    // checks instead of hanging.
    int turns = 0;
    while (result == TurnResult::Running && turns < 1000) result = weekly_turn(state, random, view), ++turns;
    EXPECT_EQ(result, TurnResult::Lost);
    EXPECT_EQ(turns, 52);  // fruit runs out in week 26; health is gone by the new year
    ASSERT_EQ(view.count("year"), 1);
    EXPECT_EQ(view.events.back().deaths, 20);
    EXPECT_EQ(view.events.back().births, 0);
    EXPECT_EQ(state.women_count, 0);
    EXPECT_EQ(state.year, 1);
}

TEST(WeeklyTurn, TheLastFounderGivesTheFirstBirthAtTheSecondNewYear) {
    ColonyState state;
    Random random(6);
    start_new_game(state, fixture_map(), random);
    for (int i = 1; i <= 10; ++i) state.women[static_cast<std::size_t>(i)].occupation = Occupation::Farmer;
    // Two Seamstresses can make 20 clothes a week, just what 20 founders wear out.
    for (int i = 11; i <= 12; ++i) state.women[static_cast<std::size_t>(i)].occupation = Occupation::Seamstress;
    add_building(state, BuildingKind::Well, 11, 2, 5);
    RecordingView view;
    for (int week = 0; week < 2 * 52; ++week) ASSERT_EQ(weekly_turn(state, random, view), TurnResult::Running);
    ASSERT_EQ(view.count("year"), 2);
    EXPECT_EQ(view.events.back().births, 1);
    EXPECT_EQ(view.events.back().deaths, 0);
    EXPECT_EQ(state.women_count, 21);
    EXPECT_EQ(state.first_birth_mark, 1);
    EXPECT_EQ(state.women[20].years_since_birth, 0);
    // The child joins the list after the year's ageing, so she is still 0 when the turn ends.
    EXPECT_EQ(state.women[21].age, 0);
}

// The report gives the births that fell due, not those that found a slot: 498 women with 5 births
// report 5, yet the list ends at 500.
struct EndCase {
    const char* what;
    int women;
    int births;  // women due to give birth at the new year
    int dying;   // women without health
    TurnResult result;
    int women_after;
};

TEST(WeeklyTurn, TheYearsEndDecidesTheGame) {
    const EndCase cases[] = {
        {"3 deaths among 25", 25, 0, 3, TurnResult::Running, 22},
        {"the last women die", 4, 0, 4, TurnResult::Lost, 0},
        {"births reach 500", 495, 5, 0, TurnResult::Won, 500},
        {"births beyond 500 are not recorded", 498, 5, 0, TurnResult::Won, 500},
        {"one short of winning", 494, 5, 0, TurnResult::Running, 499},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        ColonyState state = empty_colony();
        state.week = 52;
        // Stocks at their upper limit keep shortages out of the result, so only the births and
        // deaths set up below decide it.
        state.fruit = state.grain = state.water = state.clothes = 500000;
        add_women(state, c.women, make_woman(30, Occupation::Civilian));
        for (int i = 1; i <= c.births; ++i) state.women[static_cast<std::size_t>(i)].years_since_birth = 20;
        // The dying are taken from the end of the list and the mothers from its start. With 25
        // women and 3 dying these are slots 25, 24 and 23.
        for (int i = 1; i <= c.dying; ++i) state.women[static_cast<std::size_t>(c.women + 1 - i)].health = 0;
        // Eighty Houses shelter 50 + 80 x 6 = 530 women, more than the list can hold, so housing
        // costs nobody health.
        for (int h = 0; h < 80; ++h)
            add_building(state, BuildingKind::House, static_cast<std::int16_t>(11 + h % 20),
                         static_cast<std::int16_t>(2 + h / 20), 5);
        Random random(1);
        RecordingView view;
        EXPECT_EQ(weekly_turn(state, random, view), c.result);
        EXPECT_EQ(state.women_count, c.women_after);
        ASSERT_EQ(view.count("year"), 1);
        EXPECT_EQ(view.events.back().births, c.births);
        EXPECT_EQ(view.events.back().deaths, c.dying);
        EXPECT_EQ(view.events.back().women, c.women_after);
    }
}

TEST(WeeklyTurn, TheStableColonyHoldsForACentury) {
    ColonyState state = stable_colony();
    Random random(1);
    RecordingView view;
    // 5200 weeks are 100 years. The assertion stops at the first turn that ends the game and
    // prints its week.
    for (int week = 0; week < 5200; ++week) ASSERT_EQ(weekly_turn(state, random, view), TurnResult::Running) << week;
    EXPECT_EQ(state.women_count, 300);
    EXPECT_EQ(view.count("year"), 100);
    for (const auto& e : view.events) {
        if (e.what == "year") {
            EXPECT_EQ(e.deaths + e.births, 0) << e.slot;
        }
    }
}

}  // namespace
