// SPDX-License-Identifier: GPL-3.0-or-later
// The status screen's averages: integer sums, divisions in floating point,
// halves rounded to the even neighbour, the efficiency from the two rounded
// averages; and the birth rate as a whole percent.
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "screens/status_averages.h"

namespace {

struct WomanValues {
    int health;
    int skill_sum;  // spread over the six skills
};

struct AverageCase {
    std::vector<WomanValues> women;
    std::int64_t health;
    std::int64_t skill;
    std::int64_t efficiency;
};
// The women as health/skill sum pairs, for a name that reads the same in every build.
void PrintTo(const AverageCase& c, std::ostream* out) {
    *out << c.women.size() << " women";
    for (const WomanValues& w : c.women) *out << " " << w.health << "/" << w.skill_sum;
}

ColonyState colony_of(const std::vector<WomanValues>& women) {
    ColonyState state;
    state.women_count = static_cast<std::int16_t>(women.size());
    for (std::size_t i = 0; i < women.size(); ++i) {
        Woman& w = state.women[i + 1];
        w.health = static_cast<std::int16_t>(women[i].health);
        std::int16_t* skills[] = {&w.skill1, &w.skill2, &w.skill3, &w.skill4, &w.skill5, &w.skill6};
        for (int k = 0; k < 6; ++k)
            *skills[k] = static_cast<std::int16_t>(women[i].skill_sum / 6 + (k < women[i].skill_sum % 6));
    }
    // A woman past the count does not count.
    state.women[women.size() + 1].health = 1;
    return state;
}

class Averages : public testing::TestWithParam<AverageCase> {};

TEST_P(Averages, RoundedAsTheScreenShowsThem) {
    const AverageCase& c = GetParam();
    const StatusAverages a = status_averages(colony_of(c.women));
    EXPECT_EQ(a.health, c.health);
    EXPECT_EQ(a.skill, c.skill);
    EXPECT_EQ(a.efficiency, c.efficiency);
}

INSTANTIATE_TEST_SUITE_P(Cases, Averages,
                         testing::Values(
                             // 7.5 -> 8, 61 / 12 -> 5, (8 + 5) x 5 = 65.
                             AverageCase{{{7, 30}, {8, 31}}, 8, 5, 65},
                             // 6.5 -> 6 (halves go to the even neighbour), 39 / 12 = 3.25 -> 3, 45.
                             AverageCase{{{6, 19}, {7, 20}}, 6, 3, 45},
                             // 54 / 12 = 4.5 -> 4, and 33 / 6 = 5.5 -> 6 below.
                             AverageCase{{{9, 27}, {9, 27}}, 9, 4, 65}, AverageCase{{{10, 60}}, 10, 10, 100},
                             AverageCase{{{1, 0}, {2, 0}}, 2, 0, 10}, AverageCase{{{5, 33}}, 5, 6, 55},
                             AverageCase{{}, 0, 0, 0}));

TEST(BirthRatePercent, WholePercentOfTheDriftedRate) {
    EXPECT_EQ(birth_rate_percent(1.0f), 100);
    EXPECT_EQ(birth_rate_percent(0.6999999f), 70);
    EXPECT_EQ(birth_rate_percent(0.09999993f), 10);
    EXPECT_EQ(birth_rate_percent(0.0f), 0);
    EXPECT_EQ(birth_rate_percent(0.125f), 12);  // 12.5 goes to the even 12
}

}  // namespace
