// SPDX-License-Identifier: GPL-3.0-or-later
// Upkeep, health, skills, ageing, births, deaths, housing and the rebuilt list.

#include <gtest/gtest.h>

#include "colony/turn_steps.h"
#include "tests/colony/colony_fixtures.h"

namespace {

// Runs the upkeep, housing and list-rebuilding steps on small colonies and checks the women,
// stocks and counts they leave. The steps share a ColonyState, whose women are numbered from 1,
// and a TurnQuantities that carries the turn's counts. The upkeep reads the staff figures and the
// new-year flag from it and adds births and deaths, which the rebuilding then uses. A dead woman
// stays in the list as a blank slot until the rebuilding closes the gap. Most tests set the
// quantities by hand, so one step can run without those before it.
float stepped(float from, float step, int times) {
    for (int i = 0; i < times; ++i) from += step;  // single precision, as the status screen steps it
    return from;
}

TEST(BirthThreshold, FollowsTheSingleBirthRate) {
    const std::pair<float, int> cases[] = {
        {1.0f, 10},
        {0.0f, 50},
        {0.5f, 30},
        {stepped(0.0f, 0.1f, 3), 37},   // 30% reached from below: 0.30000001
        {stepped(1.0f, -0.1f, 7), 38},  // 30% reached from above: 0.29999992
        {stepped(1.0f, -0.1f, 1), 14},
    };
    for (const auto& [rate, threshold] : cases) EXPECT_EQ(birth_threshold(rate), threshold) << rate;
}

// One pass of the upkeep over the colony, with the given quantities.
TurnQuantities upkeep(ColonyState& state, TurnQuantities q = {}) {
    // A threshold of 0 means "not set": the real ones run from 10 to 50. It is filled in from the
    // colony's own rate, so a test only has to set that rate.
    if (q.birth_threshold == 0) q.birth_threshold = birth_threshold(state.birth_rate);
    upkeep_pass(state, q);
    // The quantities were taken by value, so the births and deaths of the pass reach the caller
    // only through this result.
    return q;
}

// One woman takes 5 fruit, 5 grain, 2 water and 1 piece of clothes a week.
TEST(Upkeep, EachWomanEatsDrinksAndWearsOutClothes) {
    ColonyState state = empty_colony();
    add_women(state, 3, make_woman(30, Occupation::Civilian));
    upkeep(state);
    EXPECT_EQ(state.fruit, 2500 - 15);
    EXPECT_EQ(state.grain, 2500 - 15);
    EXPECT_EQ(state.water, 1000 - 6);
    EXPECT_EQ(state.clothes, 2000 - 3);
}

// The stock is checked after each woman's own share, in list order, so her place in the list
// decides whether she suffers. A shortage does not end the pass: the later women still take their
// share and drive the stock further down.
TEST(Upkeep, WomenServedBeforeAStockRanOutAreSpared) {
    ColonyState state = empty_colony();
    add_women(state, 3, make_woman(30, Occupation::Civilian));
    state.fruit = 7;  // 2 after the first woman, -3 after the second
    upkeep(state);
    EXPECT_EQ(state.fruit, -8);  // brought back to 0 only by the stock limits
    EXPECT_EQ(state.women[1].health, 10);
    EXPECT_EQ(state.women[2].health, 9);
    EXPECT_EQ(state.women[3].health, 9);
}

TEST(Upkeep, AStockThatRunsOutExactlyCostsNoHealth) {
    // Two women take 10 fruit, 10 grain, 4 water and 2 clothes. Exactly that
    // much leaves the stock at 0 and nobody short; one less leaves -1 after the
    // second woman, and only she loses 1 health.
    struct Case {
        const char* what;
        // A pointer to member lets one loop body set and check a different stock in each case.
        std::int32_t ColonyState::*stock;
        std::int32_t enough;
    };
    const Case cases[] = {
        {"fruit", &ColonyState::fruit, 10},
        {"grain", &ColonyState::grain, 10},
        {"water", &ColonyState::water, 4},
        {"clothes", &ColonyState::clothes, 2},
    };
    for (const Case& c : cases) {
        // The shortfall is also the expected result: 0 leaves the stock at 0 and health at 10, 1
        // leaves -1 and 9.
        for (const std::int32_t short_by : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << c.what << " " << c.enough - short_by);
            ColonyState state = empty_colony();
            add_women(state, 2, make_woman(30, Occupation::Civilian));
            state.*c.stock = c.enough - short_by;
            upkeep(state);
            EXPECT_EQ(state.*c.stock, -short_by);
            EXPECT_EQ(state.women[1].health, 10);
            EXPECT_EQ(state.women[2].health, 10 - short_by);
        }
    }
}

struct TempleCase {
    int temples;
    std::int16_t year;
    std::int16_t skill1;
    std::int16_t expected;
};

// The year must divide by 3, which year 0 does, and at least two temples must stand. A third
// temple adds nothing more: the skill still goes from 5 to 6. At 10 the skill stays put.
TEST(Upkeep, TwoTemplesRaiseTheFirstSkillEveryWeekOfEveryThirdYear) {
    const TempleCase cases[] = {
        {1, 0, 5, 5}, {2, 0, 5, 6},  {3, 3, 5, 6},   {2, 1, 5, 5},
        {2, 2, 5, 5}, {2, 6, 9, 10}, {2, 6, 10, 10}, {0, 0, 5, 5},
    };
    for (const TempleCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.temples << " temples, year " << c.year << ", skill " << c.skill1);
        ColonyState state = empty_colony();
        // The count is set directly, without adding any buildings, so the upkeep must take it from
        // this field.
        state.built_temples = static_cast<std::int16_t>(c.temples);
        state.year = c.year;
        Woman w = make_woman(30, Occupation::Civilian);
        w.skill1 = c.skill1;
        add_women(state, 1, w);
        upkeep(state);
        EXPECT_EQ(state.women[1].skill1, c.expected);
    }
}

// The age is the one before the new year; the expected skill is the one after it.
struct AgeingCase {
    std::int16_t age;
    std::int16_t skill;
    std::int16_t expected;
};

// In these cases skills move where the age before the new year is a multiple of 3: up at 3 and 33,
// down at 48 and 78. The multiples 36 and 45 lie in a middle stretch without change, and 0 and 81
// lie outside both ranges. A rise stops at 10, as at age 30, and a fall at 1, as at age 51.
TEST(Upkeep, BodySkillsGrowInYouthAndFallInOldAgeAtANewYear) {
    const AgeingCase cases[] = {
        {33, 5, 6}, {34, 5, 5}, {3, 5, 6},  {0, 5, 5},  {30, 10, 10}, {36, 5, 5},
        {48, 5, 4}, {45, 5, 5}, {78, 5, 4}, {80, 5, 5}, {81, 5, 5},   {51, 1, 1},
    };
    for (const AgeingCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "age " << c.age << ", skill " << c.skill);
        ColonyState state = empty_colony();
        add_women(state, 1, make_woman(c.age, Occupation::Civilian, c.skill));
        TurnQuantities q;
        q.new_year = true;
        upkeep(state, q);
        const Woman& w = state.women[1];
        EXPECT_EQ(w.age, c.age + 1);
        for (const std::int16_t skill : {w.skill3, w.skill4, w.skill5, w.skill6}) EXPECT_EQ(skill, c.expected);
        EXPECT_EQ(w.skill1, c.skill);  // only skills 3..6 age
    }
    // Outside a new year nobody ages.
    ColonyState state = empty_colony();
    add_women(state, 1, make_woman(33, Occupation::Civilian, 5));
    upkeep(state);
    EXPECT_EQ(state.women[1].age, 33);
    EXPECT_EQ(state.women[1].skill3, 5);
}

struct DoctorCase {
    const char* what;
    int women;
    std::int16_t age;
    std::int16_t health;
    bool new_year;
    std::int16_t expected;
};

// The levels fit INT(age x 10 x efficiency / 40): 4.875 and so 4 at age 39, 5 at age 40, 0.375 and
// so 0 at age 3. At a new year health is first compared with the level of the old age. A woman of
// 39 with health 4 has reached hers and moves to 5, while one with health 3 is below it and only
// gains 1. With 40 women to one Doctor, 5 halves to 2.5 and is cut to 2.
TEST(Upkeep, DoctorsSetAHealthLevelByAgeSkillAndShare) {
    // One Doctor of efficiency 0.5 (skill sum 15); the woman under test is in slot 2.
    const DoctorCase cases[] = {
        {"at or above the level: put on it", 20, 40, 10, false, 5},
        {"below the level, one Doctor per 20: gains 1", 20, 40, 3, false, 4},
        {"below the level, fewer than 20 per Doctor: kept", 19, 40, 3, false, 3},
        {"at 0: put on the level", 20, 40, 0, false, 5},
        {"a child's level is 0", 20, 3, 10, false, 0},
        {"new year: the level of her new age", 20, 39, 10, true, 5},  // INT(40 x 10 x .5 / 40) = 5
        {"new year, on the old level: put on the new age's", 20, 39, 4, true, 5},
        {"new year, below the old level: kept and gains 1", 20, 39, 3, true, 4},
        {"forty per Doctor halves the level", 40, 40, 10, false, 2},
    };
    for (const DoctorCase& c : cases) {
        SCOPED_TRACE(c.what);
        ColonyState state = empty_colony();
        add_women(state, 1, make_woman(40, Occupation::Doctor));
        Woman w = make_woman(c.age, Occupation::Civilian);
        w.health = c.health;
        add_women(state, 1, w);
        // The Doctor and the woman under test belong to the total, so the colony holds exactly
        // c.women, the number the Doctor's share is measured against.
        add_women(state, c.women - 2, make_woman(40, Occupation::Civilian));
        TurnQuantities q;
        // The work pass normally counts the Doctors. It does not run here, so the count and skill
        // sum are given by hand.
        q.doctors = 1;
        q.doctor_skill_sum = 15;
        q.new_year = c.new_year;
        upkeep(state, q);
        EXPECT_EQ(state.women[2].health, c.expected);
    }
}

// Ample stocks alone do not heal: health 4 stays 4. With water at 0 her own drink takes it to -2,
// which costs her 1.
TEST(Upkeep, WithoutDoctorsHealthOnlyFollowsShortages) {
    ColonyState state = empty_colony();
    Woman w = make_woman(40, Occupation::Civilian);
    w.health = 4;
    add_women(state, 1, w);
    upkeep(state);
    EXPECT_EQ(state.women[1].health, 4);
    state.water = 0;
    upkeep(state);
    EXPECT_EQ(state.women[1].health, 3);
}

// The cases fit age x level / 40, halved at 40 women per Teacher, cut to a whole number and held
// at 10. Age 60 at level 7 gives 10.5 and so 10; age 80 at level 10 would give 20 and stops at 10.
TEST(Upkeep, TeachersSetEveryonesEducation) {
    const std::tuple<std::int16_t, int, int, std::int16_t> cases[] = {
        // age, teaching level, women (one Teacher), education
        {40, 5, 20, 5}, {80, 10, 20, 10}, {40, 5, 40, 2}, {3, 10, 20, 0}, {60, 7, 20, 10},
    };
    for (const auto& [age, level, women, education] : cases) {
        SCOPED_TRACE(::testing::Message() << "age " << age << ", level " << level << ", women " << women);
        ColonyState state = empty_colony();
        add_women(state, 1, make_woman(age, Occupation::Civilian, 3));
        add_women(state, women - 1, make_woman(30, Occupation::Civilian, 3));
        TurnQuantities q;
        q.teachers = 1;
        q.teaching_level = level;
        upkeep(state, q);
        // Everyone starts with 3 and some cases end at 2 or 0, so teaching replaces the old
        // education and can lower it.
        EXPECT_EQ(state.women[1].skill2, education);
    }
    ColonyState state = empty_colony();
    add_women(state, 1, make_woman(40, Occupation::Civilian, 7));
    upkeep(state);
    EXPECT_EQ(state.women[1].skill2, 7);  // no Teacher: kept
}

struct BirthCase {
    const char* what;
    std::int16_t age;  // before the new year's ageing
    std::int16_t years_since_birth;
    float birth_rate;
    bool gives_birth;
};

// The age is tested after the year's ageing, but the years since a birth before this year is
// added. A woman at 10 with a threshold of 10 therefore has no child, although her count ends at
// 11.
TEST(Upkeep, BirthsAtANewYear) {
    const BirthCase cases[] = {
        {"past the threshold", 30, 11, 1.0f, true},
        {"at the threshold", 30, 10, 1.0f, false},
        {"23, 24 after ageing: too young", 23, 100, 1.0f, false},
        {"24, 25 after ageing", 24, 11, 1.0f, true},
        {"birth rate 0: past 50", 30, 51, 0.0f, true},
        {"birth rate 0: at 50", 30, 50, 0.0f, false},
        {"a founder", 40, -100, 1.0f, false},
    };
    for (const BirthCase& c : cases) {
        SCOPED_TRACE(c.what);
        ColonyState state = empty_colony();
        state.birth_rate = c.birth_rate;
        Woman w = make_woman(c.age, Occupation::Civilian);
        w.years_since_birth = c.years_since_birth;
        add_women(state, 1, w);
        TurnQuantities q;
        q.new_year = true;
        q = upkeep(state, q);
        EXPECT_EQ(q.births, c.gives_birth ? 1 : 0);
        // A mother's count restarts at 0 without this year added. Everyone else gains 1, so a
        // founder goes from -100 to -99.
        EXPECT_EQ(state.women[1].years_since_birth, c.gives_birth ? 0 : c.years_since_birth + 1);
        EXPECT_EQ(state.first_birth_mark, c.gives_birth ? 1 : 0);
    }
}

// The mark is set to 1 only while it is 0. A later value must survive further births, which still
// count in the turn's quantities.
TEST(Upkeep, OnlyTheFirstBirthOfAGameSetsTheMark) {
    ColonyState state = empty_colony();
    state.first_birth_mark = 2;
    Woman w = make_woman(30, Occupation::Civilian);
    w.years_since_birth = 20;
    add_women(state, 1, w);
    TurnQuantities q;
    q.new_year = true;
    EXPECT_EQ(upkeep(state, q).births, 1);
    EXPECT_EQ(state.first_birth_mark, 2);
}

// The order within the pass matters: the shortage takes her health from 1 to 0, then she gives
// birth, then she dies. The same woman adds to both counts.
TEST(Upkeep, AWomanWithoutHealthDiesAtANewYearAndMayGiveBirthFirst) {
    ColonyState state = empty_colony();
    Woman w = make_woman(30, Occupation::Civilian);
    w.health = 1;
    w.years_since_birth = 20;
    add_women(state, 1, w);
    add_women(state, 1, make_woman(30, Occupation::Civilian));
    state.water = 0;  // both lose 1 health
    TurnQuantities q;
    q.new_year = true;
    q = upkeep(state, q);
    EXPECT_EQ(q.births, 1);
    EXPECT_EQ(q.deaths, 1);
    // A cleared slot is a default Woman whose name is all spaces. The slot itself stays, so the
    // women behind her keep their numbers for the rest of the pass.
    Woman cleared;
    cleared.name.fill(' ');
    EXPECT_EQ(state.women[1], cleared);
    EXPECT_EQ(state.women[2].health, 9);

    // Outside a new year nobody dies, whatever her health.
    ColonyState weekly = empty_colony();
    Woman weak = make_woman(30, Occupation::Civilian);
    weak.health = 0;
    add_women(weekly, 1, weak);
    EXPECT_EQ(upkeep(weekly).deaths, 0);
    EXPECT_EQ(weekly.women[1].name_text(), "Tessa");
}

struct HousingCase {
    int women;
    int houses;
    std::int16_t occupants;  // of each completed House; -1: not set
    bool advice;
    int losing_health;  // the last women of the list
};

// Occupants are the women above 50 divided by the completed Houses, cut to a whole number. Advice
// and lost health follow that figure: 13 women in 2 Houses give 6 and pass, 15 give 7, and the 15
// - 12 = 3 women without a place lose 1 health. Without any House, one woman above 50 brings the
// advice but costs no health.
TEST(Housing, EveryHouseSheltersSixAboveTheFirstFifty) {
    const HousingCase cases[] = {
        {62, 2, 6, false, 0}, {63, 2, 6, false, 0},  {65, 2, 7, true, 3},
        {51, 0, -1, true, 0}, {50, 0, -1, false, 0}, {80, 4, 7, true, 6},
    };
    for (const HousingCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.women << " women, " << c.houses << " houses");
        ColonyState state = empty_colony();
        add_women(state, c.women, make_woman(30, Occupation::Civilian));
        for (int h = 0; h < c.houses; ++h)
            add_building(state, BuildingKind::House, static_cast<std::int16_t>(11 + h), 2, 5);
        const int building_site = add_building(state, BuildingKind::House, 20, 2, 3);
        // A value the step would not produce here, so any write to the unfinished House shows. It
        // must not count as shelter either.
        state.buildings[static_cast<std::size_t>(building_site)].occupants = 9;
        house_women(state);
        EXPECT_EQ(state.advice_codes, c.advice ? "D" : "");
        for (int h = 0; h < c.houses; ++h)
            EXPECT_EQ(state.buildings[static_cast<std::size_t>(2 + h)].occupants, c.occupants);
        EXPECT_EQ(state.buildings[static_cast<std::size_t>(building_site)].occupants, 9);  // unfinished: kept
        for (int i = 1; i <= c.women; ++i) {
            EXPECT_EQ(state.women[static_cast<std::size_t>(i)].health, i > c.women - c.losing_health ? 9 : 10) << i;
        }
    }
}

// Two Houses take 12 of the 15 women above 50, so slots 63 to 65 lose health. The last one is
// already at 0 and must stay there.
TEST(Housing, HealthDoesNotFallBelowZero) {
    ColonyState state = empty_colony();
    add_women(state, 65, make_woman(30, Occupation::Civilian));
    state.women[65].health = 0;
    add_building(state, BuildingKind::House, 11, 2, 5);
    add_building(state, BuildingKind::House, 12, 2, 5);
    house_women(state);
    EXPECT_EQ(state.women[65].health, 0);
    EXPECT_EQ(state.women[64].health, 9);
}

TEST(RebuildList, SurvivorsCloseUpAndNewbornsFollow) {
    ColonyState state = empty_colony();
    for (int i = 1; i <= 30; ++i) {
        // Each woman's age doubles as her label: slot i holds age 20 + i, so the order of the
        // survivors can be read from their ages.
        Woman w = make_woman(static_cast<std::int16_t>(20 + i), Occupation::Farmer);
        add_women(state, 1, w);
    }
    // The blank slots are made the way the upkeep leaves them, and the counts below must match
    // them.
    for (const int dead : {4, 9})
        state.women[static_cast<std::size_t>(dead)] = Woman{},
        state.women[static_cast<std::size_t>(dead)].name.fill(' ');
    TurnQuantities q;
    q.births = 2;
    q.deaths = 2;
    Random random(3);
    rebuild_women_list(state, q, random);
    EXPECT_EQ(state.women_count, 30);
    int expected_age = 21;
    for (int i = 1; i <= 28; ++i, ++expected_age) {
        // Ages 24 and 29 belonged to the dead in slots 4 and 9. Slot 4 must now hold 25 and slot 8
        // must hold 30.
        if (expected_age == 24 || expected_age == 29) ++expected_age;
        EXPECT_EQ(state.women[static_cast<std::size_t>(i)].age, expected_age) << i;
    }
    for (const int slot : {29, 30}) {
        const Woman& child = state.women[static_cast<std::size_t>(slot)];
        EXPECT_EQ(child.age, 0);
        EXPECT_EQ(child.health, 10);
        EXPECT_EQ(child.years_since_birth, 0);
        EXPECT_EQ(child.occupation, Occupation::Civilian);
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(child.skill(k), 1);
        EXPECT_NE(child.name[0], ' ');
    }
    EXPECT_EQ(state.women[31], Woman{});
}

// With 499 women one slot is free, so only the first of the three newborns is entered and the
// count stops at 500.
TEST(RebuildList, NewbornsBeyondFiveHundredSlotsAreNotRecorded) {
    ColonyState state = empty_colony();
    add_women(state, 499, make_woman(30, Occupation::Civilian));
    TurnQuantities q;
    q.births = 3;
    Random random(3);
    rebuild_women_list(state, q, random);
    EXPECT_EQ(state.women_count, 500);
    EXPECT_EQ(state.women[500].age, 0);
}

}  // namespace
