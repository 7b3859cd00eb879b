// SPDX-License-Identifier: GPL-3.0-or-later
// The week's work: each woman by her occupation, then the Seamstresses, then
// the staff counts behind the Doctors' and Teachers' advice.

#include <algorithm>

#include "colony/efficiency.h"
#include "colony/turn_steps.h"
#include "colony/wrapping.h"
#include "numbers/rounding.h"

namespace {

constexpr int kPlantingChance = 20;  // a Forester plants when d(20) is 1
constexpr int kClothesPerSeamstress = 10;
constexpr std::int32_t kCottonPerClothes = 5;
constexpr int kWomenPerStaff = 20;  // one Doctor and one Teacher per 20 women

// INT(rate x s / 30): a worker's output at the efficiency of skill sum s.
std::int64_t output(std::int32_t rate, int skill_sum) {
    return floor_div(std::int64_t{rate} * skill_sum, kEfficiencyDivisor);
}

void add(std::int32_t& stock, std::int64_t amount) { stock = wrap32(stock + amount); }

}  // namespace

void work_pass(ColonyState& state, TurnQuantities& q, Random& random, TurnView& view) {
    const int n = state.women_count;
    for (int i = 1; i <= n; ++i) {
        const Woman& w = state.women[static_cast<std::size_t>(i)];
        switch (w.occupation) {
        case Occupation::Farmer: {
            const int s = w.skill1 + w.skill3 + w.skill6;
            // Every Farmer harvests every full-grown tree of the island.
            const std::int64_t harvest = output(state.rate_fruit, s) * q.full_grown_trees;
            add(state.fruit, harvest);
            q.weeks_fruit = wrap32(q.weeks_fruit + harvest);
            add(state.grain, output(state.rate_grain, s));
            add(state.cotton, output(state.rate_cotton, s));
            break;
        }
        case Occupation::Forester:
            add(state.wood, output(state.rate_wood, w.skill3 + w.skill4 + w.skill6));
            if (random.d(kPlantingChance) == 1 && q.trees_in_use < kMaxTrees) {
                plant_tree(state, q, random, view);
            }
            break;
        case Occupation::Miner: add(state.rocks, output(state.rate_rocks, w.skill3 + w.skill4 + w.skill6)); break;
        case Occupation::Teacher:
            ++q.teachers;
            q.teacher_skill_sum += w.skill1 + w.skill2 + w.skill5;
            break;
        case Occupation::Doctor:
            ++q.doctors;
            q.doctor_skill_sum += w.skill1 + w.skill2 + w.skill6;
            break;
        case Occupation::Seamstress: ++q.seamstresses; break;
        case Occupation::Craftswoman: {
            // The real sum of stock and output is rounded, not the output alone.
            const int s = w.skill2 + w.skill3 + w.skill5;
            state.tools =
                wrap32(nearest_div(std::int64_t{state.tools} * kEfficiencyDivisor + std::int64_t{state.rate_tools} * s,
                                   kEfficiencyDivisor));
            break;
        }
        case Occupation::Laborer: ++q.laborers; break;
        case Occupation::Civilian: break;
        }
    }
}

void make_clothes(ColonyState& state, const TurnQuantities& q) {
    // 10 turns per Seamstress, each making one clothes from 5 cotton while
    // there is cotton for it; what is missing is simply not made.
    if (state.cotton < kCottonPerClothes) return;
    const std::int64_t made =
        std::min<std::int64_t>(std::int64_t{kClothesPerSeamstress} * q.seamstresses, state.cotton / kCottonPerClothes);
    add(state.clothes, made);
    add(state.cotton, -made * kCottonPerClothes);
}

void advise_on_staff(ColonyState& state, TurnQuantities& q) {
    if (q.teachers > 0) {
        // INT(Teacher efficiency sum / Teachers x 10) with efficiency = sum / 30.
        q.teaching_level =
            static_cast<int>(floor_div(q.teacher_skill_sum * 10, std::int64_t{kEfficiencyDivisor} * q.teachers));
    }
    const int n = state.women_count;
    if (q.doctors == 0 || floor_div(n, q.doctors) > kWomenPerStaff) state.advice_codes += advice::kDoctors;
    if (q.teachers == 0 || floor_div(n, q.teachers) > kWomenPerStaff) state.advice_codes += advice::kTeachers;
}
