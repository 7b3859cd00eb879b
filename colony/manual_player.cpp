// SPDX-License-Identifier: GPL-3.0-or-later
// The manual's first order as a built-in player (its rules: manual_player.h).

#include "colony/manual_player.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "colony/efficiency.h"
#include "colony/orders.h"
#include "colony/stages.h"

namespace {

constexpr int kWomenPerWell = 100;
constexpr int kUnshelteredWomen = 50;
constexpr int kWomenPerHouse = 6;
constexpr int kLaborers = 5;      // for the first building rising, one stage a week
constexpr int kMoreLaborers = 6;  // for each further one
constexpr int kAtOnce = 2;        // buildings rising at a time
constexpr int kWomenPerSeamstress = 10;
constexpr int kToolsPerStage = 5;
// Short, as the Status screen shows it: grain or fruit under 100 for each
// woman (20 weeks), clothes under 50 for each.
constexpr std::int64_t kShortFood = 100;
constexpr std::int64_t kShortClothes = 50;

using Counts = std::array<int, kOccupationCount>;

std::size_t at(Occupation occupation) { return static_cast<std::size_t>(occupation); }

struct Look {
    Counts working{};
    std::array<int, 9> placed{};  // by kind 1..8, complete or not
    int rising = 0;               // buildings under construction
};

Look look_at(const ColonyState& state) {
    Look look;
    for (int i = 1; i <= state.women_count; ++i) {
        const auto code = static_cast<std::size_t>(state.women[static_cast<std::size_t>(i)].occupation);
        if (code < look.working.size()) ++look.working[code];
    }
    for (int b = 1; b <= used_building_slots(state); ++b) {
        const Building& building = state.buildings[static_cast<std::size_t>(b)];
        const int kind = static_cast<int>(building.kind);
        if (kind < 1 || kind > 8) continue;
        ++look.placed[static_cast<std::size_t>(kind)];
        if (building.stage < kCompleteStage) ++look.rising;
    }
    return look;
}

int placed(const Look& look, BuildingKind kind) { return look.placed[static_cast<std::size_t>(kind)]; }

BuildingKind next_building(const ColonyState& state, const Look& look) {
    const int n = state.women_count;
    if (placed(look, BuildingKind::Well) * kWomenPerWell < n + kWomenPerHouse) return BuildingKind::Well;
    if (look.rising >= kAtOnce) return BuildingKind::None;
    if (placed(look, BuildingKind::Plant) == 0) return look.rising == 0 ? BuildingKind::Plant : BuildingKind::None;
    // Room ahead for the births to come: a fifth more women than there are, at least six.
    const int ahead = std::max(kWomenPerHouse, n / 5);
    if (n + ahead > kUnshelteredWomen + kWomenPerHouse * placed(look, BuildingKind::House)) {
        return BuildingKind::House;
    }
    if (look.rising > 0) return BuildingKind::None;
    if (placed(look, BuildingKind::TownCenter) == 0) return BuildingKind::TownCenter;
    return BuildingKind::None;
}

std::optional<PlayerOrder> building_order(const ColonyState& state, const Look& look) {
    const BuildingKind kind = next_building(state, look);
    if (kind == BuildingKind::None || !can_pay(state, kind) || first_free_building_slot(state) == 0) return {};
    for (int r = 1; r <= kMapRows; ++r) {
        for (int c = 1; c <= kMapColumns; ++c) {
            if (!land_is_free(state.map_rows, kind, c, r)) continue;
            PlayerOrder order;
            order.type = PlayerOrder::Type::Building;
            order.kind = kind;
            order.column = c;
            order.row = r;
            return order;
        }
    }
    return {};
}

Counts wanted(const ColonyState& state, const Look& look) {
    Counts want{};
    const int n = state.women_count;
    int left = n;
    const auto take = [&](Occupation occupation, int count) {
        const int given = std::clamp(count, 0, left);
        want[at(occupation)] = given;
        left -= given;
    };
    const bool plant = state.built_plants > 0;
    const int laborers = look.rising == 0 ? 0 : kLaborers + kMoreLaborers * (std::min(look.rising, kAtOnce) - 1);
    take(Occupation::Laborer, plant || state.tools >= kToolsPerStage ? laborers : 0);
    take(Occupation::Seamstress, plant ? (n + kWomenPerSeamstress - 1) / kWomenPerSeamstress : 0);
    take(Occupation::Craftswoman, plant ? 1 : 0);
    // Farmers are never taken off the fields, and one more joins them each
    // week while food or clothes (cotton comes from the fields) are short.
    const bool short_of =
        state.grain < kShortFood * n || state.fruit < kShortFood * n || state.clothes < kShortClothes * n;
    const int farmers = look.working[at(Occupation::Farmer)];
    take(Occupation::Farmer, std::max((n + 1) / 2, farmers + (short_of ? 1 : 0)));
    take(Occupation::Miner, (left + 1) / 2);
    take(Occupation::Forester, left);
    return want;
}

// For work that needs skill, the best at it; for the rest, the one who loses least.
int score_for(const Woman& woman, Occupation to) {
    Woman as_new = woman;
    as_new.occupation = to;
    const int gain = efficiency_skill_sum(as_new);
    return gain > 0 ? gain : 100 - efficiency_skill_sum(woman);
}

int pick_woman(const ColonyState& state, const Counts& working, const Counts& want, Occupation to) {
    int best = 0;
    int best_score = 0;
    for (int i = 1; i <= state.women_count; ++i) {
        const Woman& woman = state.women[static_cast<std::size_t>(i)];
        const auto from = static_cast<std::size_t>(woman.occupation);
        if (from >= working.size() || woman.occupation == to) continue;
        const bool civilian = woman.occupation == Occupation::Civilian;
        if (!civilian && working[from] <= want[from]) continue;
        const int score = (civilian ? 1000 : 0) + score_for(woman, to);
        if (best == 0 || score > best_score) {
            best = i;
            best_score = score;
        }
    }
    return best;
}

// Her orders for the roster this week, toward the counts taken once.
std::optional<PlayerOrder> occupation_order(const ColonyState& state, const Counts& working, const Counts& want) {
    constexpr std::array<Occupation, 6> kByNeed = {Occupation::Farmer,      Occupation::Laborer, Occupation::Seamstress,
                                                   Occupation::Craftswoman, Occupation::Miner,   Occupation::Forester};
    for (const Occupation to : kByNeed) {
        if (working[at(to)] >= want[at(to)]) continue;
        const int woman = pick_woman(state, working, want, to);
        if (woman == 0) continue;
        PlayerOrder order;
        order.woman = woman;
        order.occupation = to;
        return order;
    }
    return {};
}

}  // namespace

std::optional<PlayerOrder> manual_first_order(const ColonyState& state) {
    if (state.women_count <= 0) return {};
    const Look look = look_at(state);
    if (auto order = building_order(state, look)) return order;
    return occupation_order(state, look.working, wanted(state, look));
}

int play_manual_week(ColonyState& state) {
    if (state.women_count <= 0) return 0;
    int given = 0;
    // Build first, each kind while its rule asks and its price is bright green.
    while (given < kMaxOrdersPerWeek) {
        const std::optional<PlayerOrder> order = building_order(state, look_at(state));
        if (!order || place_building(state, order->kind, order->column, order->row).outcome != PlacementOutcome::Placed)
            break;
        ++given;
    }
    // Then the roster: the counts she wants are taken once, from the colony
    // as she found it this week (with the buildings she has just placed), and
    // she gives work until they are met.
    const Look look = look_at(state);
    const Counts want = wanted(state, look);
    Counts working = look.working;
    while (given < kMaxOrdersPerWeek) {
        const std::optional<PlayerOrder> order = occupation_order(state, working, want);
        if (!order) break;
        const auto from = static_cast<std::size_t>(state.women[static_cast<std::size_t>(order->woman)].occupation);
        if (give_occupation(state, order->woman, order->occupation) != OccupationOutcome::Given) break;
        if (from < working.size()) --working[from];
        ++working[at(order->occupation)];
        ++given;
    }
    return given;
}
