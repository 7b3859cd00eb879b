// SPDX-License-Identifier: GPL-3.0-or-later
// Whole weeks of small colonies worked out by hand from the rules: every
// stock, health and stage after one and after two weekly turns is written out
// as a number, with the arithmetic beside it. None of it is computed by the
// code under test.

#include <gtest/gtest.h>

#include "colony/saved_game.h"
#include "colony/weekly_turn.h"
#include "tests/colony/colony_fixtures.h"

namespace {

Woman worker(std::int16_t age, Occupation occupation, std::array<std::int16_t, 6> skills) {
    Woman w = make_woman(age, occupation);
    w.skill1 = skills[0], w.skill2 = skills[1], w.skill3 = skills[2];
    w.skill4 = skills[3], w.skill5 = skills[4], w.skill6 = skills[5];
    return w;
}

struct Stocks {
    std::int32_t rocks, wood, fruit, grain, cotton, water, clothes, tools;
    friend bool operator==(const Stocks&, const Stocks&) = default;
};
Stocks stocks_of(const ColonyState& s) {
    return {s.rocks, s.wood, s.fruit, s.grain, s.cotton, s.water, s.clothes, s.tools};
}
void set_stocks(ColonyState& s, const Stocks& k) {
    s.rocks = k.rocks, s.wood = k.wood, s.fruit = k.fruit, s.grain = k.grain;
    s.cotton = k.cotton, s.water = k.water, s.clothes = k.clothes, s.tools = k.tools;
}
void PrintTo(const Stocks& k, std::ostream* out) {
    *out << "rocks " << k.rocks << ", wood " << k.wood << ", fruit " << k.fruit << ", grain " << k.grain << ", cotton "
         << k.cotton << ", water " << k.water << ", clothes " << k.clothes << ", tools " << k.tools;
}

std::vector<int> healths(const ColonyState& s) {
    std::vector<int> h;
    for (int i = 1; i <= s.women_count; ++i) h.push_back(s.women[static_cast<std::size_t>(i)].health);
    return h;
}

// One Farmer, one Seamstress, one Craftswoman, two Laborers, a Well and a
// House at stage 4, at the start rates (fruit 5, grain 20, cotton 20, tools
// 10) with the four built-in full-grown trees.
ColonyState working_village() {
    ColonyState state = empty_colony();
    state.week = 10;
    add_women(state, 1, worker(30, Occupation::Farmer, {4, 1, 5, 1, 1, 6}));  // s = 4 + 5 + 6 = 15
    add_women(state, 1, worker(30, Occupation::Seamstress, {1, 1, 1, 1, 1, 1}));
    add_women(state, 1, worker(30, Occupation::Craftswoman, {1, 3, 4, 1, 7, 1}));  // s = 3 + 4 + 7 = 14
    add_women(state, 2, worker(30, Occupation::Laborer, {1, 1, 1, 1, 1, 1}));
    add_building(state, BuildingKind::Well, 11, 2, 5);   // slot 2
    add_building(state, BuildingKind::House, 12, 2, 4);  // slot 3
    set_stocks(state, {7, 3, 40, 30, 12, 10, 4, 9});
    return state;
}

TEST(WorkedWeeks, AFarmerASeamstressACraftswomanTwoLaborersAndAWell) {
    ColonyState state = working_village();
    Random random(1);
    RecordingView view;

    // Week 10 -> 11.
    //   Well:        water 10 + 200 = 210.
    //   Farmer:      INT(5 x 15 / 30) = 2 fruit a tree x 4 trees = 8: fruit 40 + 8 = 48;
    //                grain 30 + INT(20 x 15 / 30) = 40; cotton 12 + INT(20 x 15 / 30) = 22.
    //   Craftswoman: tools nearest(9 + 10 x 14 / 30) = nearest(13.67) = 14.
    //   Seamstress:  22 cotton make 4 clothes (20 cotton): clothes 4 + 4 = 8, cotton 2.
    //   Upkeep x 5:  fruit 48 - 25 = 23, grain 40 - 25 = 15, water 210 - 10 = 200,
    //                clothes 8 - 5 = 3; nothing below 0, nobody loses health.
    //   Points:      two Laborers with 14 tools: 2 < 5, the House waits.
    //   Advice:      no Doctor "7", no Teacher "8", 5 x 5 = 25 > 8 fruit harvested "1",
    //                the House "6", then no Temple, Child Center, Plant, Health Center "9ABC".
    ASSERT_EQ(weekly_turn(state, random, view), TurnResult::Running);
    EXPECT_EQ(state.week, 11);
    EXPECT_EQ(stocks_of(state), (Stocks{7, 3, 23, 15, 2, 200, 3, 14}));
    EXPECT_EQ(healths(state), (std::vector<int>{10, 10, 10, 10, 10}));
    EXPECT_EQ(state.buildings[3].stage, 4);
    EXPECT_EQ(state.advice_codes, "78169ABC");

    // Week 11 -> 12.
    //   Well:        water 200 + 200 = 400.
    //   Farmer:      fruit 23 + 8 = 31, grain 15 + 10 = 25, cotton 2 + 10 = 12.
    //   Craftswoman: tools nearest(14 + 4.67) = nearest(18.67) = 19.
    //   Seamstress:  12 cotton make 2 clothes: clothes 3 + 2 = 5, cotton 2.
    //   Upkeep x 5:  fruit 31 - 25 = 6, grain 25 - 25 = 0, water 400 - 10 = 390,
    //                clothes 5 - 5 = 0: grain and clothes run out exactly with the
    //                fifth woman, and a stock at 0 is not a shortage.
    //   Points:      2 again; the House waits.
    state.advice_codes.clear();
    ASSERT_EQ(weekly_turn(state, random, view), TurnResult::Running);
    EXPECT_EQ(state.week, 12);
    EXPECT_EQ(stocks_of(state), (Stocks{7, 3, 6, 0, 2, 390, 0, 19}));
    EXPECT_EQ(healths(state), (std::vector<int>{10, 10, 10, 10, 10}));
    EXPECT_EQ(state.buildings[3].stage, 4);
    EXPECT_EQ(state.advice_codes, "78169ABC");
    EXPECT_EQ(view.count("building"), 0);
}

TEST(WorkedWeeks, StocksThatRunOutExactlyThenFallShort) {
    ColonyState state = empty_colony();
    state.week = 20;
    add_women(state, 2, make_woman(30, Occupation::Civilian));
    set_stocks(state, {0, 0, 10, 10, 0, 4, 2, 0});
    Random random(1);
    RecordingView view;

    // Two women eat 2 x 5 fruit, 2 x 5 grain, drink 2 x 2 water and wear out
    // 2 x 1 clothes: every stock ends at exactly 0, which is no shortage.
    // Advice: "78", nothing harvested "1", no buildings "9ABC2".
    ASSERT_EQ(weekly_turn(state, random, view), TurnResult::Running);
    EXPECT_EQ(stocks_of(state), (Stocks{0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(healths(state), (std::vector<int>{10, 10}));
    EXPECT_EQ(state.advice_codes, "7819ABC2");

    // The first woman's upkeep takes every stock to -5, -5, -2, -1: both
    // women lose 1 health. The floors bring fruit -10, grain -10, water -4
    // and clothes -2 back to 0 with "1", "1", "2", "3".
    state.advice_codes.clear();
    ASSERT_EQ(weekly_turn(state, random, view), TurnResult::Running);
    EXPECT_EQ(stocks_of(state), (Stocks{0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(healths(state), (std::vector<int>{9, 9}));
    EXPECT_EQ(state.advice_codes, "78112319ABC2");
}

TEST(WorkedWeeks, ANewYearWithADoctorAndATeacher) {
    ColonyState state = empty_colony();
    state.week = 52;
    state.year = 2;
    state.birth_rate = 1.0f;                                                 // birth threshold INT(0 x 40 + 10) = 10
    Woman doctor = worker(40, Occupation::Doctor, {6, 5, 5, 5, 5, 4});       // 6 + 5 + 4 = 15: mean 0.5
    Woman teacher = worker(44, Occupation::Teacher, {10, 10, 5, 5, 10, 5});  // 10 + 10 + 10 = 30
    teacher.years_since_birth = 11;
    Woman weak = worker(33, Occupation::Civilian, {5, 5, 5, 5, 5, 5});
    weak.health = 2;
    weak.years_since_birth = 0;
    Woman child = worker(2, Occupation::Civilian, {1, 1, 1, 1, 1, 1});
    child.years_since_birth = 0;
    for (const Woman& w : {doctor, teacher, weak, child}) add_women(state, 1, w);
    set_stocks(state, {0, 0, 1000, 1000, 0, 1000, 1000, 0});
    Random random(1);
    RecordingView view;

    // Week 52 -> week 1 of year 3: a new year. 4 women, 1 Doctor: 20 x 1 / 4 = 5;
    // the teaching level is INT(30 / 30 x 10) = 10; 4 women per Doctor and per
    // Teacher bring no "7" or "8".
    //   Doctor, 40:  T = INT(5 x INT(40 x 10 x 0.5 / 40)) = 5 x 5 = 25; 10 is below it: kept.
    //                Ages to 41; education INT(1 x INT(41 x 10 / 40) / 4 x 20) = 50 -> 10.
    //   Teacher, 44: T = 5 x INT(5.5) = 25, kept at 10; 45; education 5 x INT(11.25) = 55 -> 10.
    //                11 years since her last child > 10, and 45 >= 25: she gives birth.
    //   Weak, 33:    33 is a multiple of 3 below 35: skills 3..6 rise to 6.
    //                T = 5 x INT(4.125) = 20; 2 is below it and above 0: kept; 4 per Doctor < 20: no gain.
    //                Ages to 34; education 5 x INT(8.5) = 40 -> 10.
    //   Child, 2:    T = 5 x INT(0.25) = 0; 10 is not below it: put on the level of
    //                her new age 3, 5 x INT(0.375) = 0. Education INT(0.75) = 0. She dies.
    //   Upkeep x 4:  fruit and grain 1000 - 20 = 980, water 1000 - 8 = 992, clothes 996.
    //   The list:    Doctor, Teacher, Weak close up; the newborn follows in slot 4.
    //   Advice:      4 x 5 = 20 > 0 fruit harvested "1", then "9ABC2".
    ASSERT_EQ(weekly_turn(state, random, view), TurnResult::Running);
    EXPECT_EQ(state.week, 1);
    EXPECT_EQ(state.year, 3);
    ASSERT_EQ(view.count("year"), 1);
    EXPECT_EQ(view.events.back().births, 1);
    EXPECT_EQ(view.events.back().deaths, 1);
    EXPECT_EQ(state.women_count, 4);
    EXPECT_EQ(state.first_birth_mark, 1);
    EXPECT_EQ(stocks_of(state), (Stocks{0, 0, 980, 980, 0, 992, 996, 0}));
    EXPECT_EQ(healths(state), (std::vector<int>{10, 10, 2, 10}));
    const Woman& d = state.women[1];
    EXPECT_EQ(d.occupation, Occupation::Doctor);
    EXPECT_EQ(d.age, 41);
    EXPECT_EQ(d.skill2, 10);
    EXPECT_EQ(d.years_since_birth, -99);
    const Woman& t = state.women[2];
    EXPECT_EQ(t.occupation, Occupation::Teacher);
    EXPECT_EQ(t.age, 45);
    EXPECT_EQ(t.years_since_birth, 0);
    const Woman& w = state.women[3];
    EXPECT_EQ(w.age, 34);
    EXPECT_EQ(w.skill1, 5);
    EXPECT_EQ(w.skill2, 10);
    for (int k = 3; k <= 6; ++k) EXPECT_EQ(w.skill(k), 6) << k;
    EXPECT_EQ(w.years_since_birth, 1);
    const Woman& baby = state.women[4];
    EXPECT_EQ(baby.age, 0);
    EXPECT_EQ(baby.years_since_birth, 0);
    EXPECT_EQ(baby.occupation, Occupation::Civilian);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(baby.skill(k), 1) << k;
    EXPECT_EQ(state.advice_codes, "19ABC2");

    // Week 1 -> 2. The Doctor's education is now 10: her sum 6 + 10 + 4 = 20,
    // the mean 20 / 30. Levels INT(age x 10 x 20 / 30 / 40) x 5:
    //   Doctor, 41:  INT(6.83) = 6 -> 30; 10 kept.   Teacher, 45: INT(7.5) = 7 -> 35; kept.
    //   Weak, 34:    INT(5.67) = 5 -> 25; 2 kept.    Newborn, 0: level 0, her 10 is put on 0.
    //   Education:   the newborn's INT(0 x 10 / 40) = 0; the others stay 10.
    //   Upkeep x 4:  fruit and grain 960, water 984, clothes 992.
    state.advice_codes.clear();
    ASSERT_EQ(weekly_turn(state, random, view), TurnResult::Running);
    EXPECT_EQ(state.week, 2);
    EXPECT_EQ(state.women_count, 4);
    EXPECT_EQ(stocks_of(state), (Stocks{0, 0, 960, 960, 0, 984, 992, 0}));
    EXPECT_EQ(healths(state), (std::vector<int>{10, 10, 2, 0}));
    EXPECT_EQ(state.women[4].skill2, 0);
    EXPECT_EQ(state.women[3].skill2, 10);
    EXPECT_EQ(state.advice_codes, "19ABC2");
}

// Health stays within 0..10 whatever the Doctors and the shortages do, and the
// colony the turn leaves is one the saved game takes back.
struct HealthCase {
    const char* what;
    int others;           // Civilians of 40 with full health besides the Doctor and her
    bool doctor;          // one Doctor of 40 with every skill 10 (efficiency 1)
    std::int16_t health;  // hers before the turn
    std::int32_t water;
    int expected;
};

TEST(WorkedWeeks, HealthNeverLeavesZeroToTen) {
    const HealthCase cases[] = {
        // 1 Doctor among 15: INT(20 x 1 / 15 x INT(40 x 10 x 1 / 40)) = INT(13.3) = 13; at 0 she is put on it.
        {"a level of 13 for a woman at 0", 13, true, 0, 1000, 10},
        // 1 Doctor among 2: 10 x 10 = 100.
        {"a level of 100 for a woman at 0", 0, true, 0, 1000, 10},
        // The shortage takes her last point, then the Doctors put her on 100.
        {"a shortage to 0, then a level of 100", 0, true, 1, 0, 10},
        // No Doctor: 0 - 1 for the shortage stays 0.
        {"a shortage at 0 without Doctors", 0, false, 0, 0, 0},
        {"a shortage at 1 without Doctors", 0, false, 1, 0, 0},
    };
    for (const HealthCase& c : cases) {
        SCOPED_TRACE(c.what);
        ColonyState state = empty_colony();
        if (c.doctor) add_women(state, 1, make_woman(40, Occupation::Doctor));
        Woman her = make_woman(40, Occupation::Civilian);
        her.health = c.health;
        add_women(state, 1, her);
        const int slot = state.women_count;
        add_women(state, c.others, make_woman(40, Occupation::Civilian));
        state.water = c.water;
        Random random(1);
        RecordingView view;
        weekly_turn(state, random, view);
        EXPECT_EQ(state.women[static_cast<std::size_t>(slot)].health, c.expected);
        for (int i = 1; i <= state.women_count; ++i) {
            const int h = state.women[static_cast<std::size_t>(i)].health;
            EXPECT_GE(h, 0) << i;
            EXPECT_LE(h, 10) << i;
        }
        ColonyState loaded = empty_colony();
        EXPECT_TRUE(parse_saved_game(saved_game_text(state), loaded)) << "the game's own save is refused";
    }
}

}  // namespace
