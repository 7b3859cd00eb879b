// SPDX-License-Identifier: GPL-3.0-or-later
#include "colony/orders.h"

#include "colony/stages.h"

namespace {

// Decides whether a building or occupation order can be carried out and, if so, applies it to the
// colony state. A building order passes the kind and price checks, then the land and slot checks,
// and only then are the map, the stocks and the record changed, so a refusal leaves no trace.
// Testing and marking land walk the same footprint, so the tiles found free are the ones that get
// the digit. An occupation order depends on the tally of completed buildings.
bool real_kind(BuildingKind kind) { return kind >= BuildingKind::Fountain && kind <= BuildingKind::Temple; }

template <typename Visit>
void for_each_footprint_tile(BuildingKind kind, int column, int row, Visit visit) {
    const Footprint footprint = building_footprint(kind);
    for (int dr = 0; dr < footprint.rows; ++dr) {
        for (int dc = 0; dc < footprint.columns; ++dc) visit(column + dc, row + dr);
    }
}

}  // namespace

bool can_pay(const ColonyState& state, BuildingKind kind) {
    const BuildingPrice price = building_price(kind);
    // The Fountain's wood price is 0, so this case matters only when the wood stock is below zero:
    // -1 >= 0 would refuse it.
    if (kind == BuildingKind::Fountain) return state.rocks >= price.rocks;
    return state.rocks >= price.rocks && state.wood >= price.wood;
}

bool land_is_free(const TerrainMap& map, BuildingKind kind, int column, int row) {
    bool free = true;
    for_each_footprint_tile(kind, column, row,
                            [&](int c, int r) { free = free && map.at(c, r) == map_letter::kOpenLand; });
    return free;
}

void mark_building_tiles(TerrainMap& map, BuildingKind kind, int column, int row) {
    // One character holds the digit because real kinds run from 1 to 8; kind 3 becomes '3'.
    const char digit = static_cast<char>('0' + static_cast<int>(kind));
    for_each_footprint_tile(kind, column, row, [&](int c, int r) { map.set(c, r, digit); });
}

int first_free_building_slot(const ColonyState& state) {
    const int used = used_building_slots(state);
    return used < kMaxBuildings ? used + 1 : 0;
}

PlacementResult place_building(ColonyState& state, BuildingKind kind, int column, int row) {
    // The kind is tested first because building_price gives 0 and 0 for an unknown kind, which
    // can_pay would accept. Such a kind is reported as CannotPay too.
    if (!real_kind(kind) || !can_pay(state, kind)) return {PlacementOutcome::CannotPay, 0};
    return place_confirmed_building(state, kind, column, row);
}

PlacementResult place_confirmed_building(ColonyState& state, BuildingKind kind, int column, int row) {
    // Tested again because callers may come here directly, without place_building.
    if (!real_kind(kind)) return {PlacementOutcome::CannotPay, 0};
    if (!land_is_free(state.map_rows, kind, column, row)) return {PlacementOutcome::LandNotFree, 0};
    // Without a slot to hold the record nothing may happen at all: no digits
    // in the map, no price paid for a building that would not exist.
    const int slot = first_free_building_slot(state);
    if (slot == 0) return {PlacementOutcome::NoFreeSlot, 0};

    // From here on nothing can refuse. The digits replace open land, so land_is_free turns down a
    // later building that overlaps these tiles.
    mark_building_tiles(state.map_rows, kind, column, row);
    const BuildingPrice price = building_price(kind);
    state.rocks -= price.rocks;
    state.wood -= price.wood;
    Building& building = state.buildings[static_cast<std::size_t>(slot)];
    building.kind = kind;
    building.col = static_cast<std::int16_t>(column);
    building.row = static_cast<std::int16_t>(row);
    building.stage = complete_when_placed(kind) ? kCompleteStage : kFirstStage;
    building.reserved = kPlacedByPlayer;
    // A building complete from the start counts at once; the others when the
    // weekly turn completes them.
    if (complete_when_placed(kind)) ++*building_tally(state, kind);
    return {PlacementOutcome::Placed, slot};
}

BuildingKind building_needed_for(Occupation occupation) {
    switch (occupation) {
    case Occupation::Teacher: return BuildingKind::ChildCenter;
    case Occupation::Doctor: return BuildingKind::HealthCenter;
    case Occupation::Seamstress:
    case Occupation::Craftswoman: return BuildingKind::Plant;
    default: return BuildingKind::None;
    }
}

bool occupation_allowed(const ColonyState& state, Occupation occupation) {
    const BuildingKind needed = building_needed_for(occupation);
    if (needed == BuildingKind::None) return true;
    // The default stands for the Plant, the only other kind building_needed_for returns. A new
    // kind added there needs its own case here, or it would be judged by the Plants.
    switch (needed) {
    case BuildingKind::ChildCenter: return state.built_child_centers != 0;
    case BuildingKind::HealthCenter: return state.built_health_centers != 0;
    default: return state.built_plants != 0;
    }
}

OccupationOutcome give_occupation(ColonyState& state, int woman, Occupation occupation) {
    // This comes before the woman's number is checked, so an order wrong in both ways reports
    // BuildingMissing.
    if (!occupation_allowed(state, occupation)) return OccupationOutcome::BuildingMissing;
    if (woman < 1 || woman > state.women_count) return OccupationOutcome::NoSuchWoman;
    state.women[static_cast<std::size_t>(woman)].occupation = occupation;
    return OccupationOutcome::Given;
}
