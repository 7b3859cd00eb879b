// SPDX-License-Identifier: GPL-3.0-or-later
// The status averages over colonies of many sizes, with the first sixteen
// women unlike the rest and every skill column weighing differently: each
// woman and each of her six skills counts once, whatever the population.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "screens/status_averages.h"

namespace {

// Women 1..16: health 1, all their skill in skill 5 (10, the others 0).
// Women 17 on: health 9, skills 0, 1, 2, 3, 4, 5 in columns 1..6.
ColonyState colony_of(int women) {
    ColonyState state;
    state.women_count = static_cast<std::int16_t>(women);
    for (int i = 1; i <= kMaxWomen; ++i) {
        Woman& w = state.women[static_cast<std::size_t>(i)];
        w = Woman{};
        const bool early = i <= 16;
        w.health = early ? 1 : 9;
        std::int16_t* skills[] = {&w.skill1, &w.skill2, &w.skill3, &w.skill4, &w.skill5, &w.skill6};
        for (int k = 1; k <= 6; ++k) *skills[k - 1] = static_cast<std::int16_t>(early ? (k == 5 ? 10 : 0) : k - 1);
    }
    return state;
}

struct SizeCase {
    const char* name;
    int women;
    std::int64_t health;
    std::int64_t skill;
    std::int64_t efficiency;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class AveragesBySize : public testing::TestWithParam<SizeCase> {};

TEST_P(AveragesBySize, EveryWomanAndEverySkillCountsOnce) {
    const SizeCase& c = GetParam();
    const StatusAverages a = status_averages(colony_of(c.women));
    EXPECT_EQ(a.health, c.health);
    EXPECT_EQ(a.skill, c.skill);
    EXPECT_EQ(a.efficiency, c.efficiency);
}

INSTANTIATE_TEST_SUITE_P(Colonies, AveragesBySize,
                         testing::Values(
                             // Skill sum 10 a woman over 6: 1.67 -> 2; (1 + 2) x 5 = 15.
                             SizeCase{"OneWoman", 1, 1, 2, 15}, SizeCase{"ThreeWomen", 3, 1, 2, 15},
                             SizeCase{"SixteenWomen", 16, 1, 2, 15},
                             // Health 25 / 17 = 1.47 -> 1; skill 175 / 102 = 1.72 -> 2.
                             SizeCase{"SeventeenWomen", 17, 1, 2, 15},
                             // Health 772 / 100 = 7.72 -> 8; skill 1420 / 600 = 2.37 -> 2; 50.
                             SizeCase{"HundredWomen", 100, 8, 2, 50},
                             // Health 4372 / 500 = 8.74 -> 9; skill 7420 / 3000 = 2.47 -> 2; 55.
                             SizeCase{"FullColony", 500, 9, 2, 55}),
                         [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

}  // namespace
