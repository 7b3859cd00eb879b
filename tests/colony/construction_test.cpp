// SPDX-License-Identifier: GPL-3.0-or-later
// Construction points, the building pass, Fountains' cats, missing-building
// advice, tree planting and tree growth.

#include <gtest/gtest.h>

#include "colony/turn_steps.h"
#include "tests/colony/colony_fixtures.h"

namespace {

// A random source whose next draw d(n) gives `value`.
Random next_draw_gives(int n, int value) {
    // Seeds are tried from 1 upwards. The probe has used up the draw it was tested on, so a new
    // source is made from the same seed. The value must lie in 1 to n, or the search has no end.
    for (std::uint32_t seed = 1;; ++seed) {
        Random probe(seed);
        if (probe.d(n) == value) return Random(seed);
    }
}

// A random source whose draw number `k` (counting from 1) is at least
// 0.9999, just below 1: the largest values a draw in [0, 1) can take.
Random draw_just_below_one(int k) {
    // Only the k-th draw is tested; those before it may be anything. About one draw in ten
    // thousand is this high, so the search usually runs through thousands of seeds.
    for (std::uint32_t seed = 1;; ++seed) {
        Random probe(seed);
        float r = 0.0f;
        for (int i = 0; i < k; ++i) r = probe.next();
        if (r >= 0.9999f) return Random(seed);
    }
}

struct PointsCase {
    int laborers;
    std::int32_t tools;
    int points;
};

TEST(ConstructionPoints, OnePerLaborerWhileToolsLastThenAtMostOneMore) {
    // Where tools are not short, the points equal the laborers: 7 with 100 tools give 7. Where
    // they are short, the tools set the limit: 2 and 60 tools give 2 and 60, while 3 and 5 tools
    // give one more, 4 and 6. No tools give no points.
    const PointsCase cases[] = {
        {7, 100, 7}, {7, 3, 4}, {0, 100, 0}, {3, 0, 0}, {1, 1, 1}, {5, 2, 2}, {10, 1000, 10}, {6, 5, 6}, {500, 60, 60},
    };
    for (const PointsCase& c : cases) {
        EXPECT_EQ(construction_points(c.laborers, c.tools), c.points)
            << c.laborers << " laborers, " << c.tools << " tools";
    }
}

struct PassCase {
    const char* what;
    int points;
    int houses;  // at stage 1, slots 2..
    std::int32_t tools;
    // Needs one entry for each house, as the check below indexes it by house number.
    std::vector<int> stages;  // of the houses afterwards
    std::string advice;
    std::int32_t tools_after;
};

TEST(BuildingPass, PointsGoToTheBuildingsInSlotOrderOneStageEach) {
    // A step needs 5 points in hand and uses 6 in all, along with 5 tools. From 12 points the
    // first House leaves 6, the second 0, and the third waits. Each building that waits adds one
    // "6" to the advice, and tools stop at 0 when fewer than 5 are left.
    const PassCase cases[] = {
        {"7 points: one step, 1 left; the next waits", 7, 2, 100, {2, 1}, "6", 95},
        {"4 points: everything waits", 4, 2, 100, {1, 1}, "66", 100},
        {"10 points, three Houses: the first advances", 10, 3, 1000, {2, 1, 1}, "66", 995},
        {"12 points: two steps", 12, 3, 1000, {2, 2, 1}, "6", 990},
        {"2 tools: a step is still made", 6, 1, 2, {2}, "", 0},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.what);
        ColonyState state = empty_colony();
        state.tools = c.tools;
        // The Houses land in slots 2, 3 and so on, behind the built-in building in slot 1; the
        // check after the pass starts at 2 for the same reason.
        for (int h = 0; h < c.houses; ++h)
            add_building(state, BuildingKind::House, static_cast<std::int16_t>(11 + h), 2, 1);
        TurnQuantities q;
        // The points are set by hand, so the pass is tested apart from the Laborers that normally
        // supply them.
        q.construction_points = c.points;
        Random random(1);
        RecordingView view;
        building_pass(state, q, random, view);
        for (int h = 0; h < c.houses; ++h)
            EXPECT_EQ(state.buildings[static_cast<std::size_t>(2 + h)].stage, c.stages[static_cast<std::size_t>(h)]);
        EXPECT_EQ(state.advice_codes, c.advice);
        EXPECT_EQ(state.tools, c.tools_after);
    }
}

TEST(BuildingPass, ExactlyFivePointsLeftStillBuyAStep) {
    // 11 points: the first House takes 5, steps, takes 1 more: 11 - 6 = 5
    // left, which is enough for the second. With 10 the second finds 4 and waits.
    struct Case {
        int points;
        int second_stage;
        const char* advice;
        std::int32_t tools_after;
        int points_after;
    };
    // These two cases sit on either side of the limit. A pass that asked for the full 6 points
    // beforehand would leave the second House at stage 1 in the first case, and one that asked for
    // only 4 would advance it in the second.
    for (const Case c : {Case{11, 2, "", 90, -1}, Case{10, 1, "6", 95, 4}}) {
        SCOPED_TRACE(c.points);
        ColonyState state = empty_colony();
        state.tools = 100;
        add_building(state, BuildingKind::House, 11, 2, 1);
        add_building(state, BuildingKind::House, 12, 2, 1);
        TurnQuantities q;
        q.construction_points = c.points;
        Random random(1);
        RecordingView view;
        building_pass(state, q, random, view);
        EXPECT_EQ(state.buildings[2].stage, 2);
        EXPECT_EQ(state.buildings[3].stage, c.second_stage);
        EXPECT_EQ(state.advice_codes, c.advice);
        EXPECT_EQ(state.tools, c.tools_after);
        EXPECT_EQ(q.construction_points, c.points_after);  // 5 - 6 = -1 after the second step
    }
}

TEST(BuildingPass, ACompletedHouseCountsAndIsShown) {
    ColonyState state = empty_colony();
    add_building(state, BuildingKind::House, 11, 2, 4);
    // The Well is complete from the start: it must take no points, show no event and still be
    // counted just once.
    add_building(state, BuildingKind::Well, 12, 2, 5);
    TurnQuantities q;
    q.construction_points = 6;
    Random random(1);
    RecordingView view;
    building_pass(state, q, random, view);
    EXPECT_EQ(state.buildings[2].stage, 5);
    EXPECT_EQ(state.built_houses, 1);
    EXPECT_EQ(state.built_wells, 1);
    // Asserted, not expected, because the lines below index the first event.
    ASSERT_EQ(view.events.size(), 1u);
    EXPECT_EQ(view.events[0].what, "building");
    EXPECT_EQ(view.events[0].slot, 2);
    EXPECT_EQ(view.events[0].stage, 5);
    EXPECT_EQ(q.construction_points, 0);
}

TEST(BuildingPass, TheFirstTownCenterRaisesTheRates) {
    ColonyState state = empty_colony();
    add_building(state, BuildingKind::TownCenter, 11, 2, 4);
    TurnQuantities q;
    // Six points pay for exactly one step, here from stage 4 to 5.
    q.construction_points = 6;
    Random random(1);
    RecordingView view;
    building_pass(state, q, random, view);
    EXPECT_EQ(state.built_town_centers, 1);
    // Listed in the same order as the expected figures below, so that a failure's index tells
    // which rate is wrong.
    const std::int32_t rates[] = {state.rate_rocks, state.rate_wood,  state.rate_cotton, state.rate_fruit,
                                  state.rate_grain, state.rate_spare, state.rate_tools};
    const std::int32_t expected[] = {75, 50, 25, 7, 25, 7, 15};
    for (int r = 0; r < 7; ++r) EXPECT_EQ(rates[r], expected[r]) << r;

    // While there is exactly one, every later completion sets them again;
    // with a second one completed they are left alone.
    state.rate_rocks = 1;
    add_building(state, BuildingKind::Temple, 14, 2, 4);
    // The pass before spent all six points, so they must be given again before the next building
    // can be completed.
    q.construction_points = 6;
    building_pass(state, q, random, view);
    EXPECT_EQ(state.rate_rocks, 75);
    state.rate_rocks = 1;
    add_building(state, BuildingKind::TownCenter, 17, 2, 4);
    q.construction_points = 6;
    building_pass(state, q, random, view);
    // The second TownCenter is already counted when the rates are decided, so the 1 written as a
    // marker survives.
    EXPECT_EQ(state.built_town_centers, 2);
    EXPECT_EQ(state.rate_rocks, 1);
}

TEST(BuildingPass, StopsAtTheFirstEmptySlot) {
    ColonyState state = empty_colony();
    add_building(state, BuildingKind::House, 11, 2, 1);
    // Written straight into the array, because add_building takes the next free slot and could not
    // leave a gap.
    state.buildings[4] = Building{BuildingKind::House, 13, 2, 1, 4, 0};  // beyond the gap at slot 3
    TurnQuantities q;
    // Far more than two steps need, so a shortage of points cannot be what keeps slot 4 at stage
    // 1.
    q.construction_points = 100;
    Random random(1);
    RecordingView view;
    building_pass(state, q, random, view);
    EXPECT_EQ(state.buildings[2].stage, 2);
    EXPECT_EQ(state.buildings[4].stage, 1);
}

TEST(BuildingPass, FountainsGatherACatAboutOneWeekInFifteen) {
    ColonyState state = empty_colony();
    const int fountain = add_building(state, BuildingKind::Fountain, 11, 2, 5);
    // A fixed seed makes the count the same on each run, so the range below cannot fail now and
    // then by chance.
    Random random(9);
    RecordingView view;
    constexpr int kWeeks = 15000;
    for (int week = 0; week < kWeeks; ++week) {
        // Made new for each week, so nothing carries over from the pass before.
        TurnQuantities q;
        building_pass(state, q, random, view);
    }
    // Binomial: n = 15000 weeks, p = 1/15. Mean np = 1000; variance
    // np(1 - p) = 1000 x 14/15 = 933, one standard deviation 30.6. Four of
    // them: 1000 -/+ 122.
    const int cats = state.buildings[static_cast<std::size_t>(fountain)].occupants;
    EXPECT_GE(cats, 1000 - 122);
    EXPECT_LE(cats, 1000 + 122);

    // At one week in fifteen, a hundred weeks would bring six or seven cats, so an unchanged count
    // shows that gathering has stopped by 32700, short of the 16-bit limit of 32767.
    state.buildings[static_cast<std::size_t>(fountain)].occupants = 32700;
    for (int week = 0; week < 100; ++week) {
        TurnQuantities q;
        building_pass(state, q, random, view);
    }
    EXPECT_EQ(state.buildings[static_cast<std::size_t>(fountain)].occupants, 32700);
}

TEST(MissingBuildings, AdviceInItsOrder) {
    ColonyState state = empty_colony();
    // All five tallies looked at here are 0 at first, and each adds one code, in this order.
    advise_on_missing_buildings(state);
    EXPECT_EQ(state.advice_codes, "9ABC2");
    // The advice is a running string, so the old codes must go before the second call can be
    // expected to leave it empty.
    state.advice_codes.clear();
    // Raising the tallies is enough; no buildings are placed, which shows that the advice goes by
    // the tallies alone.
    state.built_temples = state.built_child_centers = state.built_plants = state.built_health_centers = 1;
    state.built_fountains = 1;
    advise_on_missing_buildings(state);
    EXPECT_EQ(state.advice_codes, "");
}

TEST(Planting, AForesterWhoDrawsOnePlantsOnTheFirstForestGround) {
    ColonyState state = empty_colony();
    add_women(state, 1, make_woman(30, Occupation::Forester));
    TurnQuantities q;
    // Counts the four built-in trees into q before the work pass, which is why the new tree goes
    // into slot 5 and the count becomes 5.
    count_trees(state, q);
    // The forester plants when a draw of d(20) gives 1, so the seed is chosen to make the pass's
    // first such draw succeed.
    Random random = next_draw_gives(20, 1);
    RecordingView view;
    work_pass(state, q, random, view);
    // Row 14 holds the four built-in trees in columns 1..4; column 5 is the first "F".
    EXPECT_EQ(q.trees_in_use, 5);
    const FruitTree& tree = state.trees[5];
    EXPECT_GE(static_cast<int>(tree.kind), 1);
    EXPECT_LE(static_cast<int>(tree.kind), 4);
    EXPECT_EQ(tree.col, 5);
    EXPECT_EQ(tree.row, 14);
    EXPECT_EQ(tree.stage, 1);
    EXPECT_GE(tree.countdown, 80);
    EXPECT_LE(tree.countdown, 89);
    EXPECT_EQ(tree.birds, 0);
    // The letter has to change along with the record, or the same ground would be found free
    // again.
    EXPECT_EQ(state.map_rows.at(5, 14), 'G');
    ASSERT_EQ(view.count("planted"), 1);
    EXPECT_EQ(view.events[0].slot, 5);
    // 100 is the stock of a new game and 25 is what this one forester, at skill 10, brings in;
    // planting takes nothing from it.
    EXPECT_EQ(state.wood, 100 + 25);
}

TEST(Planting, NothingIsPlantedWithoutRoomOrGround) {
    struct Case {
        const char* what;
        bool fill_trees;
        bool clear_ground;
    };
    for (const Case c : {Case{"37 trees", true, false}, Case{"no forest ground", false, true}}) {
        SCOPED_TRACE(c.what);
        ColonyState state = empty_colony();
        if (c.fill_trees) {
            // Together with the four built-in trees this fills all 37 slots, while the forest
            // ground stays free, so only the lack of room can prevent planting.
            for (int t = 5; t <= kMaxTrees; ++t)
                state.trees[static_cast<std::size_t>(t)] = FruitTree{TreeKind::Apple, 30, 20, 5, 0, 1};
        }
        if (c.clear_ground) {
            // Clears exactly the rows and columns that planting searches, leaving slots free, so
            // only the lack of ground can prevent it.
            for (int r = 14; r <= 24; ++r) {
                for (int col = 1; col <= 8; ++col) {
                    if (state.map_rows.at(col, r) == 'F') state.map_rows.set(col, r, 'E');
                }
            }
            state.map_rows.set(9, 20, 'F');  // outside the searched columns
        }
        add_women(state, 1, make_woman(30, Occupation::Forester));
        // A full copy, so that a change to any tree or map letter shows, and not just one in slot
        // 5.
        const ColonyState before = state;
        TurnQuantities q;
        count_trees(state, q);
        // The same draw that plants in the test above, so a failed roll cannot be the reason that
        // nothing happens.
        Random random = next_draw_gives(20, 1);
        RecordingView view;
        work_pass(state, q, random, view);
        EXPECT_EQ(state.trees, before.trees);
        EXPECT_EQ(state.map_rows, before.map_rows);
        EXPECT_EQ(view.count("planted"), 0);
        EXPECT_EQ(state.wood, 125);  // the wood comes all the same
    }
}

TEST(TreePass, StagesLastACountdownAndFullGrownTreesCarryBirds) {
    ColonyState state = empty_colony();
    // A countdown of 2 drops to 1 in the first pass and runs out in the second, which moves the
    // tree to stage 2 with a new countdown. Slot 6 starts at 1, so it becomes full grown in the
    // first pass and gets its birds in that same week.
    state.trees[5] = FruitTree{TreeKind::Plum, 5, 14, 1, 2, 0};
    state.trees[6] = FruitTree{TreeKind::Apricot, 6, 14, 4, 1, 0};
    Random random(4);
    RecordingView view;
    tree_pass(state, random, view);
    EXPECT_EQ(state.trees[5].stage, 1);
    EXPECT_EQ(state.trees[5].countdown, 1);
    EXPECT_EQ(state.trees[6].stage, 5);
    EXPECT_GE(state.trees[6].countdown, 80);
    EXPECT_GE(state.trees[6].birds, 1);
    EXPECT_LE(state.trees[6].birds, 6);
    // One event means the built-in trees did not grow, so the first event must belong to slot 6.
    ASSERT_EQ(view.count("grown"), 1);
    EXPECT_EQ(view.events[0].slot, 6);
    EXPECT_EQ(view.events[0].stage, 5);

    tree_pass(state, random, view);
    EXPECT_EQ(state.trees[5].stage, 2);
    EXPECT_GE(state.trees[5].countdown, 80);
    EXPECT_LE(state.trees[5].countdown, 89);
    EXPECT_EQ(state.trees[5].birds, 0);
    // The view is shared by both passes, so this is the total: slot 6 in the first and slot 5 in
    // the second.
    EXPECT_EQ(view.count("grown"), 2);

    // Birds are drawn anew every week in 1..6; a full-grown tree's countdown stands still.
    bool changed = false;
    const std::int16_t countdown = state.trees[6].countdown;
    for (int week = 0; week < 50; ++week) {
        const std::int16_t birds = state.trees[1].birds;
        tree_pass(state, random, view);
        // A new draw may repeat the old number, so one change in fifty weeks is all that is asked.
        changed = changed || state.trees[1].birds != birds;
        EXPECT_GE(state.trees[1].birds, 1);
        EXPECT_LE(state.trees[1].birds, 6);
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(state.trees[6].countdown, countdown);
}

TEST(TreePass, ACountdownIsRoundedDownToAtMost89) {
    // INT(r x 10) + 80 with r just below 1: INT(9.999) + 80 = 89, never 90.
    ColonyState state = empty_colony();
    for (int t = 1; t <= 4; ++t) state.trees[static_cast<std::size_t>(t)] = FruitTree{};  // no birds drawn first
    // With the other slots empty and a countdown of 1, the new countdown is the very first draw of
    // the pass, which is the one the chosen seed fixes.
    state.trees[5] = FruitTree{TreeKind::Plum, 5, 14, 1, 1, 0};
    Random random = draw_just_below_one(1);
    RecordingView view;
    tree_pass(state, random, view);
    EXPECT_EQ(state.trees[5].stage, 2);
    EXPECT_EQ(state.trees[5].countdown, 89);

    // Planting draws the kind, d(4), then the countdown.
    ColonyState planting = empty_colony();
    TurnQuantities q;
    count_trees(planting, q);
    // The high draw must be the second one here, because the first goes to the kind of tree.
    Random planter = draw_just_below_one(2);
    plant_tree(planting, q, planter, view);
    EXPECT_EQ(planting.trees[5].stage, 1);
    EXPECT_EQ(planting.trees[5].countdown, 89);
}

TEST(TreePass, APlantedTreeIsFullGrownAfterFourCountdowns) {
    ColonyState state = empty_colony();
    // The first countdown is fixed at 85; the three that follow are drawn by the pass, each from
    // 80 to 89.
    state.trees[5] = FruitTree{TreeKind::Orange, 5, 14, 1, 85, 0};
    Random random(8);
    RecordingView view;
    int weeks = 0;
    while (state.trees[5].stage < 5 && weeks < 1000) tree_pass(state, random, view), ++weeks;
    // Stages 1 to 4 each last one countdown, so the tree is full grown after 85 + 240 = 325 weeks
    // at the earliest and 85 + 267 = 352 at the latest. The loop's limit of 1000 weeks only keeps
    // a tree that never grows from hanging the test.
    EXPECT_GE(weeks, 85 + 3 * 80);
    EXPECT_LE(weeks, 85 + 3 * 89);
    // One event for each stage reached, 2 to 5; the trees already full grown add none.
    EXPECT_EQ(view.count("grown"), 4);
}

}  // namespace
