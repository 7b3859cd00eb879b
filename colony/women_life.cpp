// SPDX-License-Identifier: GPL-3.0-or-later
// The women themselves: the weekly upkeep, health, skills, ageing, births and
// deaths, and the shelter the Houses give above 50 women.

#include <algorithm>

#include "colony/efficiency.h"
#include "colony/saved_game_ranges.h"
#include "colony/stages.h"
#include "colony/turn_steps.h"
#include "colony/wrapping.h"
#include "numbers/rounding.h"

namespace {

struct Upkeep {
    std::int32_t fruit;
    std::int32_t grain;
    std::int32_t water;
    std::int32_t clothes;
};
constexpr Upkeep kWeeklyUpkeep{5, 5, 2, 1};

constexpr std::int16_t kMaxSkill = 10;
constexpr std::int16_t kMinBodySkill = 1;
constexpr std::int16_t kMaxHealth = 10;
constexpr int kTemplesForWisdom = 2;  // skill1 rises only with two or more Temples
constexpr int kTempleYearCycle = 3;   // ... in years 0, 3, 6, ...
constexpr int kYouthEnds = 35;        // skills 3..6 grow at ages 3, 6, .. 33
constexpr int kOldAgeFrom = 45;       // and fall at ages 48, 51, .. 78
constexpr int kOldAgeTo = 80;
constexpr int kSkillAgeCycle = 3;
constexpr int kBirthAge = 25;
constexpr int kWomenPerDoctor = 20;
constexpr int kUnshelteredWomen = 50;  // the first 50 need no House
constexpr int kWomenPerHouse = 6;

bool multiple_of(int value, int cycle) { return value % cycle == 0; }

void take(std::int32_t& stock, std::int32_t amount) { stock = wrap32(std::int64_t{stock} - amount); }

// Skills 3..6 grow by one in youth, never above 10, and fall by one in old
// age, never below 1.
void grow_body_skills(Woman& w) {
    for (std::int16_t* skill : {&w.skill3, &w.skill4, &w.skill5, &w.skill6}) {
        *skill = std::min<std::int16_t>(wrap16(*skill + 1), kMaxSkill);
    }
}
void decline_body_skills(Woman& w) {
    for (std::int16_t* skill : {&w.skill3, &w.skill4, &w.skill5, &w.skill6}) {
        *skill = std::max<std::int16_t>(wrap16(*skill - 1), kMinBodySkill);
    }
}

// INT(20 x Doctors / n x INT(age x 10 x Doctor mean / 40)), Doctor mean being
// doctor_skill_sum / (30 x Doctors): the health level the Doctors keep her at.
std::int16_t health_target(int age, int n, const TurnQuantities& q) {
    // age x 10 x sum / (30 x Doctors) / 40 = age x sum / (120 x Doctors)
    const std::int64_t level =
        floor_div(std::int64_t{age} * q.doctor_skill_sum, std::int64_t{kEfficiencyDivisor} * 40 / 10 * q.doctors);
    return wrap16(floor_div(std::int64_t{kWomenPerDoctor} * q.doctors * level, n));
}

// INT(Teachers x INT(age x teaching level / 40) / n x 20), at most 10.
std::int16_t education(int age, int n, const TurnQuantities& q) {
    const std::int64_t level = floor_div(std::int64_t{age} * q.teaching_level, 40);
    return wrap16(std::min<std::int64_t>(floor_div(q.teachers * level * 20, n), kMaxSkill));
}

// The dead keep their slot until the new year's rebuild: a blank name, all numbers 0.
void clear_record(Woman& w) {
    w = Woman{};
    w.name.fill(' ');
}

}  // namespace

int birth_threshold(float birth_rate) {
    // Worked out in double from the single: 30% reached from below
    // (0.30000001) gives 37, from above (0.29999992) gives 38.
    return static_cast<int>(int_floor((1.0 - static_cast<double>(birth_rate)) * 40.0 + 10.0));
}

void upkeep_pass(ColonyState& state, TurnQuantities& q) {
    const int n = state.women_count;
    const bool temple_year = state.built_temples >= kTemplesForWisdom && multiple_of(state.year, kTempleYearCycle);
    for (int i = 1; i <= n; ++i) {
        Woman& w = state.women[static_cast<std::size_t>(i)];
        take(state.fruit, kWeeklyUpkeep.fruit);
        take(state.grain, kWeeklyUpkeep.grain);
        take(state.water, kWeeklyUpkeep.water);
        take(state.clothes, kWeeklyUpkeep.clothes);

        if (temple_year && w.skill1 < kMaxSkill) ++w.skill1;
        if (q.new_year && multiple_of(w.age, kSkillAgeCycle)) {
            if (w.age > 0 && w.age < kYouthEnds) grow_body_skills(w);
            if (w.age > kOldAgeFrom && w.age < kOldAgeTo) decline_body_skills(w);
        }

        // Those served before a stock ran out are spared this week.
        if (state.fruit < 0 || state.grain < 0 || state.water < 0 || state.clothes < 0) {
            w.health = wrap16(w.health - 1);
        }

        std::int16_t target = 0;
        if (q.doctors > 0) target = health_target(w.age, n, q);
        if (q.new_year) w.age = count_up16(w.age, saved_range::kAge.hi);
        if (q.doctors > 0) {
            // Below the level and alive: kept, and a point more while there are
            // at least 20 women for each Doctor; otherwise put on the level (of
            // her new age).
            if (!(w.health < target && w.health > 0)) w.health = health_target(w.age, n, q);
            if (w.health < target && w.health > 0 && n >= kWomenPerDoctor * q.doctors) ++w.health;
        }
        w.health = std::clamp<std::int16_t>(w.health, 0, kMaxHealth);

        if (q.teachers > 0) w.skill2 = education(w.age, n, q);

        if (q.new_year) {
            if (w.years_since_birth > q.birth_threshold && w.age >= kBirthAge) {
                w.years_since_birth = 0;
                ++q.births;
                if (state.first_birth_mark == 0) state.first_birth_mark = 1;
            } else {
                w.years_since_birth = wrap16(w.years_since_birth + 1);
            }
            if (w.health < 1) {
                ++q.deaths;
                clear_record(w);
            }
        }
    }
}

void house_women(ColonyState& state) {
    const int excess = state.women_count - kUnshelteredWomen;
    if (excess <= 0) return;
    if (state.built_houses <= 0) {
        state.advice_codes += advice::kHouses;
        return;
    }
    const auto occupancy = static_cast<std::int16_t>(excess / state.built_houses);
    for (int b = 1; b <= kMaxBuildings; ++b) {
        Building& building = state.buildings[static_cast<std::size_t>(b)];
        if (building.kind == BuildingKind::House && building.stage == kCompleteStage) building.occupants = occupancy;
        if (building.kind == BuildingKind::None) break;
    }
    if (occupancy <= kWomenPerHouse) return;
    state.advice_codes += advice::kHouses;
    // The overflow falls on the end of the list, where the newest women are.
    const int unsheltered = excess - kWomenPerHouse * state.built_houses;
    for (int i = state.women_count - unsheltered + 1; i <= state.women_count; ++i) {
        Woman& w = state.women[static_cast<std::size_t>(i)];
        if (w.health > 0) --w.health;
    }
}
