// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/status_averages.h"

#include <algorithm>

#include "numbers/rounding.h"

namespace {
// Reduces the colony's health, skill and birth rate figures to the whole numbers the status screen
// prints. Both functions only read and compute, and keep nothing between calls.
inline constexpr int kSkillCount = 6;
// Health and skill both run to 10, so their sum over 20 is the efficiency.
inline constexpr double kPercent = 100.0;
inline constexpr double kBestHealthAndSkill = 20.0;
}  // namespace

StatusAverages status_averages(const ColonyState& state) {
    // Slots are counted from 1, and the cap keeps the loop from indexing past slot kMaxWomen.
    const int women = std::min<int>(state.women_count, kMaxWomen);
    if (women <= 0) return {};
    std::int64_t health_sum = 0;
    std::int64_t skill_sum = 0;
    for (int i = 1; i <= women; ++i) {
        const Woman& woman = state.women[static_cast<std::size_t>(i)];
        health_sum += woman.health;
        for (int k = 1; k <= kSkillCount; ++k) skill_sum += woman.skill(k);
    }
    StatusAverages averages;
    averages.health = nearest(static_cast<double>(health_sum) / women);
    // Each woman adds six skills, hence the divisor: two women whose skills sum to 60 average 5.
    averages.skill = nearest(static_cast<double>(skill_sum) / (kSkillCount * women));
    // Health 7 and skill 4 give 11 * 100 / 20 = 55.
    averages.efficiency =
        nearest(static_cast<double>(averages.health + averages.skill) * kPercent / kBestHealthAndSkill);
    return averages;
}

std::int64_t birth_rate_percent(float birth_rate) {
    const float percent = birth_rate * 100.0f;
    return nearest(static_cast<double>(percent));
}
