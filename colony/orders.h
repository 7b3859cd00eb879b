// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two of the player's orders as rules of the colony: giving a woman an
// occupation and placing a building (the others: roster_sort.h,
// setting_orders.h, advice_orders.h). The roster and the construction screen
// call them (and add the tones and the drawing); a program without a window
// gives the same orders with the same results.

#include <cstdint>

#include "colony/colony_state.h"

struct BuildingPrice {
    std::int32_t rocks;
    std::int32_t wood;
};

// What each kind costs, as the construction menu shows it.
constexpr BuildingPrice building_price(BuildingKind kind) {
    switch (kind) {
    case BuildingKind::Fountain: return {500, 0};
    case BuildingKind::Well: return {500, 100};
    case BuildingKind::House: return {1500, 500};
    case BuildingKind::ChildCenter: return {1500, 1000};
    case BuildingKind::Plant: return {3500, 1500};
    case BuildingKind::HealthCenter: return {3500, 1500};
    case BuildingKind::TownCenter: return {7000, 3000};
    case BuildingKind::Temple: return {8000, 3500};
    default: return {0, 0};
    }
}

// Fountains and Wells are complete as soon as they are placed.
constexpr bool complete_when_placed(BuildingKind kind) {
    return kind == BuildingKind::Fountain || kind == BuildingKind::Well;
}

// The mark a building record gets when the player places it.
inline constexpr std::int16_t kPlacedByPlayer = 4;

// Enough rocks and wood for the kind; the Fountain asks only for rocks.
bool can_pay(const ColonyState& state, BuildingKind kind);

// Every tile of the kind's footprint with its top-left tile at (column, row)
// is open land ("E"); a tile beyond a row's end is not.
bool land_is_free(const TerrainMap& map, BuildingKind kind, int column, int row);

// Writes the kind's digit into every tile of its footprint with its top-left
// tile at (column, row): the map's own record that a building stands there.
void mark_building_tiles(TerrainMap& map, BuildingKind kind, int column, int row);

// The first building slot whose stage is 0 (the slots in use come first), or
// 0 when all 240 are in use.
int first_free_building_slot(const ColonyState& state);

enum class PlacementOutcome {
    Placed,
    CannotPay,    // the price is more than the stocks
    LandNotFree,  // some tile of the footprint is not open land
    NoFreeSlot,   // all 240 building slots are in use
};

struct PlacementResult {
    PlacementOutcome outcome;
    int slot;  // the building's slot when placed, 0 otherwise
};

// Places a building of a real kind (1..8) with its top-left tile at (column,
// row): its digit on every footprint tile, its price charged, its record in
// the first free slot (stage 1, or complete for a Fountain or a Well, which
// count at once). A refusal changes nothing.
PlacementResult place_building(ColonyState& state, BuildingKind kind, int column, int row);

// The same for an order whose price was checked when it was confirmed (the
// construction menu checks once; nothing can change the stocks while the
// building is being placed): only the land and the slot are checked.
PlacementResult place_confirmed_building(ColonyState& state, BuildingKind kind, int column, int row);

// The completed building an occupation needs before it may be given (None
// when it needs none): Teachers a Child Center, Doctors a Health Center,
// Seamstresses and Craftswomen a Plant.
BuildingKind building_needed_for(Occupation occupation);

// The occupation may be given now: its building, if it needs one, is complete.
bool occupation_allowed(const ColonyState& state, Occupation occupation);

enum class OccupationOutcome {
    Given,
    BuildingMissing,  // building_needed_for(occupation) is not complete yet
    NoSuchWoman,      // not one of women 1..women_count
};

OccupationOutcome give_occupation(ColonyState& state, int woman, Occupation occupation);
