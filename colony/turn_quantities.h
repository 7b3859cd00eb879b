// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one weekly turn counts and works out as it goes; lives for one call
// only and starts at zero each week.

#include <cstdint>

struct TurnQuantities {
    bool new_year = false;
    int trees_in_use = 0;      // tree slots with a kind, raised by each planting
    int full_grown_trees = 0;  // counted before the work pass
    std::int32_t weeks_fruit = 0;

    int teachers = 0;
    int doctors = 0;
    int seamstresses = 0;
    int laborers = 0;
    // Sums of the efficiency skill sums; an efficiency is its sum / 30, so the
    // Doctor mean is doctor_skill_sum / (30 x doctors). Kept whole so the
    // health and education rules divide exactly.
    std::int64_t teacher_skill_sum = 0;
    std::int64_t doctor_skill_sum = 0;
    int teaching_level = 0;  // INT(Teacher efficiency mean x 10), 0..10

    int birth_threshold = 0;
    int births = 0;
    int deaths = 0;
    int construction_points = 0;
};
