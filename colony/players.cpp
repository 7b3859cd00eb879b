// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in players' decisions (the rules are listed in players.h).

#include "colony/players.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "colony/efficiency.h"
#include "colony/manual_player.h"
#include "colony/orders.h"
#include "colony/stages.h"

namespace {

constexpr std::int64_t kFoodPerWoman = 5;  // fruit and grain each
constexpr std::int64_t kWaterPerWoman = 2;
constexpr std::int64_t kClothesPerWoman = 1;
constexpr std::int64_t kWaterPerWell = 200;
constexpr std::int64_t kReserveWeeks = 26;  // a stock is short below half a year
constexpr int kLaborersPerBuilding = 6;     // one stage a week: 5 points, then 1
constexpr int kMaxBuildingsAtOnce = 2;
constexpr std::int64_t kToolsPerStage = 5;
constexpr std::int64_t kToolReserve = 60;
constexpr std::int64_t kClothesPerSeamstress = 10;
constexpr std::int64_t kCottonPerCloth = 5;
constexpr int kWomenPerTeacher = 20;
constexpr int kUnshelteredWomen = 50;
constexpr int kWomenPerHouse = 6;
constexpr int kWantedTemples = 2;
constexpr int kMinForesters = 2;
// Stone and wood to spare: enough for several Houses after the one built;
// then Houses are built ahead until they hold twice the colony.
constexpr std::int32_t kSpareRocks = 10000;
constexpr std::int32_t kSpareWood = 4000;

using Counts = std::array<int, kOccupationCount>;

int index_of(Occupation occupation) { return static_cast<int>(occupation); }

std::int64_t ceil_div(std::int64_t a, std::int64_t b) { return b <= 0 ? 0 : (a + b - 1) / b; }

// The weekly rate that covers the use and, while the stock is short, refills
// it to half a year's worth within half a year.
std::int64_t wanted_rate(std::int64_t use, std::int64_t stock) {
    const std::int64_t reserve = kReserveWeeks * use;
    return use + (stock < reserve ? ceil_div(reserve - stock, kReserveWeeks) : 0);
}

int skill_sum(const Woman& woman, Occupation occupation) {
    int sum = 0;
    for (const int skill : kEfficiencySkills[static_cast<std::size_t>(occupation)]) sum += woman.skill(skill);
    return sum;
}

// The colony's mean skill sum for an occupation: what one more woman at it
// gives on average, whoever she is, so the numbers wanted do not depend on
// who does what.
int mean_skill_sum(const ColonyState& state, Occupation occupation) {
    if (state.women_count <= 0) return 0;
    std::int64_t total = 0;
    for (int i = 1; i <= state.women_count; ++i)
        total += skill_sum(state.women[static_cast<std::size_t>(i)], occupation);
    return static_cast<int>(total / state.women_count);
}

std::int64_t output(std::int32_t rate, int skill) { return std::int64_t{rate} * skill / kEfficiencyDivisor; }

struct Census {
    Counts working{};
    int full_grown_trees = 0;
    int under_construction = 0;
    int houses_placed = 0;        // complete or not
    std::array<int, 9> placed{};  // buildings placed, by kind 1..8
};

Census take_census(const ColonyState& state) {
    Census census;
    for (int i = 1; i <= state.women_count; ++i) {
        const auto code = static_cast<std::size_t>(state.women[static_cast<std::size_t>(i)].occupation);
        if (code < census.working.size()) ++census.working[code];
    }
    for (int t = 1; t <= kMaxTrees; ++t) {
        if (state.trees[static_cast<std::size_t>(t)].stage == kFullGrownStage) ++census.full_grown_trees;
    }
    const int used = used_building_slots(state);
    for (int b = 1; b <= used; ++b) {
        const Building& building = state.buildings[static_cast<std::size_t>(b)];
        const int kind = static_cast<int>(building.kind);
        if (kind < 1 || kind > 8) continue;
        ++census.placed[static_cast<std::size_t>(kind)];
        if (building.stage < kCompleteStage) ++census.under_construction;
    }
    census.houses_placed = census.placed[static_cast<std::size_t>(BuildingKind::House)];
    return census;
}

int placed(const Census& census, BuildingKind kind) { return census.placed[static_cast<std::size_t>(kind)]; }

// Tools to build with: in stock, or made once there is a Plant.
bool can_build_stages(const ColonyState& state) { return state.built_plants > 0 || state.tools >= 4 * kToolsPerStage; }

// --- Buildings -------------------------------------------------------------

// The first building the rules want, whether or not it can be paid yet.
BuildingKind wanted_building(const ColonyState& state, const Census& census) {
    const int n = state.women_count;
    if (kWaterPerWell * state.built_wells < kWaterPerWoman * n + 10 * kWaterPerWoman) return BuildingKind::Well;
    if (census.under_construction >= kMaxBuildingsAtOnce || !can_build_stages(state)) return BuildingKind::None;
    const int room = kUnshelteredWomen + kWomenPerHouse * census.houses_placed;
    if (n + std::max(kWomenPerHouse, n / 10) > room) return BuildingKind::House;
    for (const BuildingKind kind :
         {BuildingKind::Plant, BuildingKind::ChildCenter, BuildingKind::TownCenter, BuildingKind::HealthCenter}) {
        if (placed(census, kind) == 0) return kind;
    }
    if (placed(census, BuildingKind::Temple) < kWantedTemples) return BuildingKind::Temple;
    const BuildingPrice house = building_price(BuildingKind::House);
    const bool to_spare = state.rocks >= kSpareRocks + house.rocks && state.wood >= kSpareWood + house.wood;
    if (to_spare && room < 2 * n) return BuildingKind::House;
    return BuildingKind::None;
}

// The first open land that holds the kind, row by row from the top left.
bool find_land(const TerrainMap& map, BuildingKind kind, int& column, int& row) {
    for (int r = 1; r <= kMapRows; ++r) {
        for (int c = 1; c <= kMapColumns; ++c) {
            if (!land_is_free(map, kind, c, r)) continue;
            column = c;
            row = r;
            return true;
        }
    }
    return false;
}

std::optional<PlayerOrder> building_order(const ColonyState& state, const Census& census) {
    const BuildingKind kind = wanted_building(state, census);
    if (kind == BuildingKind::None || !can_pay(state, kind) || first_free_building_slot(state) == 0) return {};
    PlayerOrder order;
    order.type = PlayerOrder::Type::Building;
    order.kind = kind;
    if (!find_land(state.map_rows, kind, order.column, order.row)) return {};
    return order;
}

// --- Occupations -----------------------------------------------------------

Counts wanted_occupations(const ColonyState& state, const Census& census) {
    Counts want{};
    const int n = state.women_count;
    int left = n;
    const auto take = [&](Occupation occupation, std::int64_t count) {
        const int given = static_cast<int>(std::clamp<std::int64_t>(count, 0, left));
        want[static_cast<std::size_t>(index_of(occupation))] = given;
        left -= given;
    };

    const bool plant = state.built_plants > 0;
    const std::int64_t clothes_rate = wanted_rate(kClothesPerWoman * n, state.clothes);

    const int farming = mean_skill_sum(state, Occupation::Farmer);
    const std::int64_t grain_each = std::max<std::int64_t>(1, output(state.rate_grain, farming));
    const std::int64_t fruit_each =
        std::max<std::int64_t>(1, output(state.rate_fruit, farming) * census.full_grown_trees);
    const std::int64_t cotton_each = std::max<std::int64_t>(1, output(state.rate_cotton, farming));
    std::int64_t farmers = std::max(ceil_div(wanted_rate(kFoodPerWoman * n, state.grain), grain_each),
                                    ceil_div(wanted_rate(kFoodPerWoman * n, state.fruit), fruit_each));
    if (plant) {
        const std::int64_t cotton_use = kCottonPerCloth * clothes_rate;
        farmers = std::max(farmers, ceil_div(cotton_use - state.cotton / kReserveWeeks, cotton_each));
    }
    take(Occupation::Farmer, farmers);

    const int building = std::min(census.under_construction, kMaxBuildingsAtOnce);
    const bool tools_to_spend = state.tools > 0 || plant;
    take(Occupation::Laborer, tools_to_spend ? kLaborersPerBuilding * building : 0);

    if (plant) {
        take(Occupation::Seamstress, ceil_div(clothes_rate, kClothesPerSeamstress));
        const int crafting = mean_skill_sum(state, Occupation::Craftswoman);
        const std::int64_t tools_each = std::max<std::int64_t>(1, output(state.rate_tools, crafting));
        const std::int64_t tools_use = kToolsPerStage * building;
        // The reserve refilled within four weeks.
        const std::int64_t refill = ceil_div(std::max<std::int64_t>(0, kToolReserve - state.tools), 4);
        take(Occupation::Craftswoman, ceil_div(tools_use + refill, tools_each));
    }
    if (state.built_child_centers > 0) take(Occupation::Teacher, ceil_div(n, kWomenPerTeacher));

    // The rest mine and fell for the next building, Foresters never fewer than two.
    const BuildingPrice price = building_price(wanted_building(state, census));
    const int body = mean_skill_sum(state, Occupation::Miner);  // Foresters use the same skills
    const std::int64_t rock_weeks = ceil_div(std::max<std::int64_t>(0, price.rocks - state.rocks),
                                             std::max<std::int64_t>(1, output(state.rate_rocks, body)));
    const std::int64_t wood_weeks = ceil_div(std::max<std::int64_t>(0, price.wood - state.wood),
                                             std::max<std::int64_t>(1, output(state.rate_wood, body)));
    std::int64_t miners = rock_weeks + wood_weeks == 0 ? left * 2 / 3 : left * rock_weeks / (rock_weeks + wood_weeks);
    miners = std::min<std::int64_t>(miners, std::max(0, left - kMinForesters));
    take(Occupation::Miner, miners);
    take(Occupation::Forester, left);
    return want;
}

// Work that depends on skill goes to the best at it; Laborers and
// Seamstresses work at a fixed rate, so they are those who lose least by it.
bool skilled(Occupation occupation) {
    return occupation != Occupation::Laborer && occupation != Occupation::Seamstress &&
           occupation != Occupation::Civilian;
}

// The woman to move to `to`: a Civilian or one whose occupation has more than
// it needs; 0 when there is none.
int pick_woman(const ColonyState& state, const Counts& working, const Counts& want, Occupation to) {
    int best = 0;
    long best_score = 0;
    for (int i = 1; i <= state.women_count; ++i) {
        const Woman& woman = state.women[static_cast<std::size_t>(i)];
        const auto from = static_cast<std::size_t>(woman.occupation);
        if (from >= working.size() || woman.occupation == to) continue;
        const bool civilian = woman.occupation == Occupation::Civilian;
        if (!civilian && working[from] <= want[from]) continue;
        // Civilians before anyone else; then by skill for the new work, or by
        // the least loss from the old.
        long score = civilian ? 1000 : 0;
        score += skilled(to) ? skill_sum(woman, to) : 100 - skill_sum(woman, woman.occupation);
        if (best == 0 || score > best_score) {
            best = i;
            best_score = score;
        }
    }
    return best;
}

std::optional<PlayerOrder> occupation_order(const ColonyState& state, const Census& census) {
    const Counts want = wanted_occupations(state, census);
    // In the order of need: food first, then building, clothes, tools, teaching, rocks and wood.
    constexpr std::array<Occupation, 7> kByNeed = {Occupation::Farmer,      Occupation::Laborer, Occupation::Seamstress,
                                                   Occupation::Craftswoman, Occupation::Teacher, Occupation::Miner,
                                                   Occupation::Forester};
    for (const Occupation to : kByNeed) {
        const auto code = static_cast<std::size_t>(to);
        if (census.working[code] >= want[code]) continue;
        const int woman = pick_woman(state, census.working, want, to);
        if (woman == 0) continue;
        PlayerOrder order;
        order.type = PlayerOrder::Type::Occupation;
        order.woman = woman;
        order.occupation = to;
        return order;
    }
    return {};
}

std::optional<PlayerOrder> sensible_order(const ColonyState& state) {
    if (state.women_count <= 0) return {};
    const Census census = take_census(state);
    if (auto order = building_order(state, census)) return order;
    return occupation_order(state, census);
}

bool give(ColonyState& state, const PlayerOrder& order) {
    if (order.type == PlayerOrder::Type::Building) {
        return place_building(state, order.kind, order.column, order.row).outcome == PlacementOutcome::Placed;
    }
    return give_occupation(state, order.woman, order.occupation) == OccupationOutcome::Given;
}

}  // namespace

std::optional<PlayerKind> player_named(std::string_view name) {
    if (name == "idle") return PlayerKind::Idle;
    if (name == "sensible") return PlayerKind::Sensible;
    if (name == "manual") return PlayerKind::Manual;
    return {};
}

std::optional<PlayerOrder> next_order(PlayerKind player, const ColonyState& state) {
    switch (player) {
    case PlayerKind::Idle: return {};
    case PlayerKind::Sensible: return sensible_order(state);
    case PlayerKind::Manual: return manual_first_order(state);
    }
    return {};
}

int play_week(PlayerKind player, ColonyState& state) {
    if (player == PlayerKind::Manual) return play_manual_week(state);
    int given = 0;
    while (given < kMaxOrdersPerWeek) {
        const std::optional<PlayerOrder> order = next_order(player, state);
        if (!order || !give(state, *order)) break;
        ++given;
    }
    return given;
}
