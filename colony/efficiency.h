// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A working woman's efficiency is the sum of the three skills of her
// occupation divided by 30 (1.0 when all three are 10). Seamstresses and
// Laborers work at a fixed rate and Civilians not at all: no skills count.

#include <array>

#include "colony/colony_state.h"

inline constexpr int kEfficiencyDivisor = 30;

// Skill numbers 1..6 summed for each occupation code; 0 is no skill.
inline constexpr std::array<std::array<int, 3>, kOccupationCount> kEfficiencySkills = {{
    {0, 0, 0},  // Civilian
    {1, 3, 6},  // Farmer
    {3, 4, 6},  // Forester
    {3, 4, 6},  // Miner
    {1, 2, 5},  // Teacher
    {1, 2, 6},  // Doctor
    {0, 0, 0},  // Seamstress
    {2, 3, 5},  // Craftswoman
    {0, 0, 0},  // Laborer
}};

// The skill sum behind her efficiency for her own occupation (0 when none counts).
inline int efficiency_skill_sum(const Woman& woman) {
    const auto code = static_cast<std::size_t>(woman.occupation);
    if (code >= kEfficiencySkills.size()) return 0;
    int sum = 0;
    for (const int skill : kEfficiencySkills[code]) sum += woman.skill(skill);
    return sum;
}
