// SPDX-License-Identifier: GPL-3.0-or-later
// The week's work, the Seamstresses, the staff advice and the stock limits.

#include <gtest/gtest.h>

#include "colony/turn_steps.h"
#include "tests/colony/colony_fixtures.h"

namespace {

// Checks the week's output and what follows from it: clothes from cotton, advice on staff and the
// limits on the stocks. The work pass adds to the stocks and fills a TurnQuantities with staff
// counts, skill sums and the week's fruit, and the later steps read those figures. Trees have to
// be counted into the same quantities first, or Farmers find none to harvest. Where a later step
// is tested alone, its figures are set by hand. Stocks holds a copy of six stocks, so that a pass
// can be judged by the difference it makes.
struct Stocks {
    std::int32_t fruit, grain, cotton, wood, rocks, tools;
};
// The values are matched to the fields by position and all have the same type, so a swapped pair
// would still compile.
Stocks stocks_of(const ColonyState& s) { return {s.fruit, s.grain, s.cotton, s.wood, s.rocks, s.tools}; }

Woman worker(Occupation occupation, std::array<std::int16_t, 6> skills) {
    Woman w = make_woman(30, occupation);
    w.skill1 = skills[0], w.skill2 = skills[1], w.skill3 = skills[2];
    w.skill4 = skills[3], w.skill5 = skills[4], w.skill6 = skills[5];
    return w;
}

struct OutputCase {
    const char* what;
    Occupation occupation;
    std::array<std::int16_t, 6> skills;
    std::int32_t rate_tools;
    std::int32_t tools_before;
    Stocks gain;  // fruit, grain, cotton, wood, rocks, tools
};

// Efficiency is the sum of three skills divided by 30, and the other skills are set apart to show
// that they do not count. A Farmer uses skills 1, 3 and 6, a Forester and a Miner 3, 4 and 6, a
// Craftswoman 2, 3 and 5. Tools are rounded as a new total, with halves going to the even number:
// 60 + 7.5 = 67.5 and 61 + 7.5 = 68.5 both become 68, a gain of 8 or 7.
TEST(WorkPass, EachOccupationAddsItsRoundedDownOutput) {
    const OutputCase cases[] = {
        // Efficiency 0.5 and the start rates: INT(5 x 0.5) = 2 fruit for each of the 4 built-in trees.
        {"farmer at half efficiency", Occupation::Farmer, {5, 9, 5, 9, 9, 5}, 10, 60, {8, 10, 10, 0, 0, 0}},
        {"farmer at full efficiency", Occupation::Farmer, {10, 1, 10, 1, 1, 10}, 10, 60, {20, 20, 20, 0, 0, 0}},
        {"forester, 12.5 wood floors to 12", Occupation::Forester, {1, 1, 5, 5, 1, 5}, 10, 60, {0, 0, 0, 12, 0, 0}},
        {"miner", Occupation::Miner, {1, 1, 5, 5, 1, 5}, 10, 60, {0, 0, 0, 0, 25, 0}},
        {"craftswoman, 4.67 tools round to 5", Occupation::Craftswoman, {1, 4, 5, 1, 5, 1}, 10, 60, {0, 0, 0, 0, 0, 5}},
        {"craftswoman, 60 + 7.5 rounds to 68", Occupation::Craftswoman, {1, 5, 5, 1, 5, 1}, 15, 60, {0, 0, 0, 0, 0, 8}},
        {"craftswoman, 61 + 7.5 rounds to 68", Occupation::Craftswoman, {1, 5, 5, 1, 5, 1}, 15, 61, {0, 0, 0, 0, 0, 7}},
        {"civilian", Occupation::Civilian, {10, 10, 10, 10, 10, 10}, 10, 60, {0, 0, 0, 0, 0, 0}},
        {"teacher", Occupation::Teacher, {10, 10, 10, 10, 10, 10}, 10, 60, {0, 0, 0, 0, 0, 0}},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.what);
        ColonyState state = empty_colony();
        state.rate_tools = c.rate_tools;
        state.tools = c.tools_before;
        add_women(state, 1, worker(c.occupation, c.skills));
        const Stocks before = stocks_of(state);
        TurnQuantities q;
        // Must come before the work pass, which takes the number of full-grown trees from these
        // quantities.
        count_trees(state, q);
        Random random(1);
        RecordingView view;
        work_pass(state, q, random, view);
        const Stocks after = stocks_of(state);
        EXPECT_EQ(after.fruit - before.fruit, c.gain.fruit);
        EXPECT_EQ(after.grain - before.grain, c.gain.grain);
        EXPECT_EQ(after.cotton - before.cotton, c.gain.cotton);
        EXPECT_EQ(after.wood - before.wood, c.gain.wood);
        EXPECT_EQ(after.rocks - before.rocks, c.gain.rocks);
        EXPECT_EQ(after.tools - before.tools, c.gain.tools);
        EXPECT_EQ(q.weeks_fruit, c.gain.fruit);
    }
}

// Output is cut down for each tree and each Farmer before it is added: 2 Farmers x 4 trees x
// INT(2.5) = 16. Cutting only the total would give 20.
TEST(WorkPass, EveryFarmerHarvestsEveryFullGrownTree) {
    ColonyState state = empty_colony();
    state.trees[5] = FruitTree{TreeKind::Plum, 5, 14, 3, 50, 0};  // not full grown: no fruit
    add_women(state, 2, worker(Occupation::Farmer, {5, 9, 5, 9, 9, 5}));
    TurnQuantities q;
    count_trees(state, q);
    EXPECT_EQ(q.trees_in_use, 5);
    EXPECT_EQ(q.full_grown_trees, 4);
    Random random(1);
    RecordingView view;
    work_pass(state, q, random, view);
    EXPECT_EQ(q.weeks_fruit, 16);
    EXPECT_EQ(state.fruit, 2516);
}

// The sums take the three skills of each trade: 5 + 5 + 5 from skills 1, 2 and 5 for a Teacher, 5
// + 5 + 8 from skills 1, 2 and 6 for the Doctor. Seamstresses and Laborers are only counted.
TEST(WorkPass, CountsTheStaffAndTheirSkills) {
    ColonyState state = empty_colony();
    add_women(state, 2, worker(Occupation::Teacher, {5, 5, 1, 1, 5, 1}));  // 15 each
    add_women(state, 1, worker(Occupation::Doctor, {5, 5, 1, 1, 1, 8}));   // 18
    add_women(state, 3, worker(Occupation::Seamstress, {1, 1, 1, 1, 1, 1}));
    add_women(state, 4, worker(Occupation::Laborer, {1, 1, 1, 1, 1, 1}));
    TurnQuantities q;
    Random random(1);
    RecordingView view;
    work_pass(state, q, random, view);
    EXPECT_EQ(q.teachers, 2);
    EXPECT_EQ(q.teacher_skill_sum, 30);
    EXPECT_EQ(q.doctors, 1);
    EXPECT_EQ(q.doctor_skill_sum, 18);
    EXPECT_EQ(q.seamstresses, 3);
    EXPECT_EQ(q.laborers, 4);
}

struct ClothesCase {
    int seamstresses;
    std::int32_t cotton;
    std::int32_t clothes_made;
    std::int32_t cotton_left;
};

// One piece of clothes takes 5 cotton, and what does not make a whole piece is kept: 72 cotton
// gives 14 and leaves 2. With 1000 cotton the 3 Seamstresses are the limit, making 30 from 150.
// Negative cotton makes nothing and is left as it is.
TEST(MakeClothes, UpToTenClothesFromFiftyCottonPerSeamstress) {
    const ClothesCase cases[] = {
        {3, 70, 14, 0},   {3, 72, 14, 2}, {3, 1000, 30, 850}, {1, 4, 0, 4},
        {0, 500, 0, 500}, {2, 5, 1, 0},   {1, -3, 0, -3},
    };
    for (const ClothesCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seamstresses << " seamstresses, " << c.cotton << " cotton");
        ColonyState state = empty_colony();
        state.cotton = c.cotton;
        TurnQuantities q;
        q.seamstresses = c.seamstresses;
        make_clothes(state, q);
        EXPECT_EQ(state.clothes - 2000, c.clothes_made);
        EXPECT_EQ(state.cotton, c.cotton_left);
    }
}

struct StaffCase {
    int women, doctors, teachers;
    const char* advice;
};

// The women per Doctor or Teacher are cut to a whole number and may not exceed 20: 41 for 2 gives
// 20 and passes, 21 for 1 does not. Having none at all brings the advice even without any women.
TEST(AdviseOnStaff, OneDoctorAndOneTeacherPerTwentyWomen) {
    const StaffCase cases[] = {
        {20, 0, 0, "78"}, {21, 1, 1, "78"}, {41, 2, 2, ""},  {20, 1, 0, "8"},
        {20, 0, 1, "7"},  {0, 0, 0, "78"},  {60, 2, 3, "7"},
    };
    for (const StaffCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.women << " women, " << c.doctors << " doctors, " << c.teachers << " teachers");
        ColonyState state = empty_colony();
        // Only the count is set and no women are added, so the step must work from the count
        // alone.
        state.women_count = static_cast<std::int16_t>(c.women);
        TurnQuantities q;
        q.doctors = c.doctors;
        q.teachers = c.teachers;
        q.teacher_skill_sum = 15 * c.teachers;
        advise_on_staff(state, q);
        EXPECT_EQ(state.advice_codes, c.advice);
    }
}

// The level is the skill sum / (30 x Teachers) x 10, cut down: 59 / 60 x 10 = 9.83 gives 9, and
// only the full 60 gives 10.
TEST(AdviseOnStaff, TeachingLevelIsTheirMeanEfficiencyTimesTen) {
    const std::pair<std::int64_t, int> sums_and_levels[] = {{15 + 18, 5}, {30 + 30, 10}, {3 + 3, 1}, {29 + 30, 9}};
    for (const auto& [sum, level] : sums_and_levels) {
        ColonyState state = empty_colony();
        TurnQuantities q;
        q.teachers = 2;
        q.teacher_skill_sum = sum;
        advise_on_staff(state, q);
        EXPECT_EQ(q.teaching_level, level) << sum;
    }
}

struct LimitCase {
    const char* what;
    std::int32_t ColonyState::*stock;
    std::int32_t value;
    std::int32_t limited;
    const char* advice;
};

// Only values outside 0 to 500000 are changed, and only the floor brings advice. Fruit, grain and
// cotton share code 1, and rocks have none.
TEST(LimitStocks, CapsAtHalfAMillionAndFloorsAtZeroWithAdvice) {
    const LimitCase cases[] = {
        {"fruit -3", &ColonyState::fruit, -3, 0, "1"},
        {"grain -1", &ColonyState::grain, -1, 0, "1"},
        {"water -2", &ColonyState::water, -2, 0, "2"},
        {"clothes -9", &ColonyState::clothes, -9, 0, "3"},
        {"cotton -5", &ColonyState::cotton, -5, 0, "1"},
        {"rocks -1, no advice", &ColonyState::rocks, -1, 0, ""},
        {"wood -4", &ColonyState::wood, -4, 0, "4"},
        {"tools -5", &ColonyState::tools, -5, 0, "5"},
        {"fruit 600000", &ColonyState::fruit, 600000, 500000, ""},
        {"tools 500001", &ColonyState::tools, 500001, 500000, ""},
        {"rocks 500000 stays", &ColonyState::rocks, 500000, 500000, ""},
        {"water 0 stays", &ColonyState::water, 0, 0, ""},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        ColonyState state = empty_colony();
        state.*c.stock = c.value;
        // The week's fruit is 0 here, but with no women 0 is not below 5 x 0, so no harvest advice
        // mixes into the codes.
        TurnQuantities q;
        limit_stocks(state, q);
        EXPECT_EQ(state.*c.stock, c.limited);
        EXPECT_EQ(state.advice_codes, c.advice);
    }
}

// The stocks are set out of order on purpose of the check: the codes must still come as fruit,
// water, wood, tools. The last 1 is the harvest's own, as 14 is below 3 x 5.
TEST(LimitStocks, FloorsAdviseInStockOrderThenTheHarvest) {
    ColonyState state = empty_colony();
    state.tools = -1, state.fruit = -1, state.water = -1, state.wood = -1;
    state.women_count = 3;
    TurnQuantities q;
    q.weeks_fruit = 14;  // below 5 per woman
    limit_stocks(state, q);
    EXPECT_EQ(state.advice_codes, "12451");
    // Codes are appended, so the old ones must go first. The first call left the stocks at 0, and
    // a harvest of exactly 15 is enough, so nothing new may appear.
    state.advice_codes.clear();
    q.weeks_fruit = 15;
    limit_stocks(state, q);
    EXPECT_EQ(state.advice_codes, "");
}

}  // namespace
