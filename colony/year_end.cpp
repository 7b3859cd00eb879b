// SPDX-License-Identifier: GPL-3.0-or-later
// The new year: the dead leave the list, the newborns join it, and the year
// report may end the game.

#include "colony/founders.h"
#include "colony/turn_steps.h"

namespace {
constexpr std::int16_t kNewbornSkill = 1;
constexpr std::int16_t kNewbornHealth = 10;

bool is_dead(const Woman& w) { return w.name_text() == std::string_view("     "); }

Woman newborn(Random& random) {
    Woman child;
    child.set_name(make_name(random));
    child.age = 0;
    child.skill1 = child.skill2 = child.skill3 = child.skill4 = child.skill5 = child.skill6 = kNewbornSkill;
    child.years_since_birth = 0;
    child.health = kNewbornHealth;
    child.occupation = Occupation::Civilian;
    return child;
}
}  // namespace

void rebuild_women_list(ColonyState& state, const TurnQuantities& q, Random& random) {
    const int n = state.women_count;
    int kept = 0;
    for (int i = 1; i <= n; ++i) {
        const Woman& w = state.women[static_cast<std::size_t>(i)];
        if (is_dead(w)) continue;
        state.women[static_cast<std::size_t>(++kept)] = w;
    }
    // Clear the slots the survivors moved out of.
    for (int i = kept + 1; i <= n; ++i) state.women[static_cast<std::size_t>(i)] = Woman{};
    // Newborns beyond the 500 slots are not recorded; the game is won anyway.
    for (int b = 0; b < q.births && kept < kMaxWomen; ++b) {
        state.women[static_cast<std::size_t>(++kept)] = newborn(random);
    }
    state.women_count = static_cast<std::int16_t>(kept);
}

TurnResult report_year(const ColonyState& state, const TurnQuantities& q, TurnView& view) {
    view.year_report(state, q.births, q.deaths);
    if (state.women_count <= 0) return TurnResult::Lost;
    if (state.women_count >= kWinningPopulation) return TurnResult::Won;
    return TurnResult::Running;
}
