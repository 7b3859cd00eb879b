// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything fixed about the construction screen in one place: the eight
// building kinds in menu order with their texts, prices, icons, footprints
// and menu places, the panel and its two buttons, the colours, the tones.

#include <array>
#include <cstdint>
#include <string_view>

#include "colony/colony_state.h"
#include "colony/orders.h"
#include "kit/kit.h"
#include "present/pointer_input.h"
#include "present/tile_grid.h"

namespace construction {

struct Tile {
    int column;
    int row;
};

struct KindEntry {
    BuildingKind kind;  // also the digit written into the map
    std::string_view name_text;
    std::string_view rocks_text;
    std::string_view wood_text;
    std::int32_t rocks;  // the colony's price (colony/orders.h), which the texts must agree with
    std::int32_t wood;
    int icon_sprite;  // the finished building; its first stage is icon - 4
    Footprint footprint;
    Tile icon_tile;  // the name and the prices stand two tiles right of it
};

// An entry whose price and footprint are the colony's own.
constexpr KindEntry kind_with_rules(BuildingKind kind, std::string_view name_text, std::string_view rocks_text,
                                    std::string_view wood_text, int icon_sprite, Tile icon_tile) {
    return {kind,
            name_text,
            rocks_text,
            wood_text,
            building_price(kind).rocks,
            building_price(kind).wood,
            icon_sprite,
            building_footprint(kind),
            icon_tile};
}

inline constexpr std::array<KindEntry, 8> kKinds = {{
    kind_with_rules(BuildingKind::Fountain, "* Fountain", "  500 Rocks", "    0 Wood", 39, {8, 7}),
    kind_with_rules(BuildingKind::Well, "* Well", "  500 Rocks", "  100 Wood", 77, {8, 10}),
    kind_with_rules(BuildingKind::House, "* House", "  1500 Rocks", "   500 Wood", 5, {8, 13}),
    kind_with_rules(BuildingKind::ChildCenter, "* Child Center", "  1500 Rocks", "  1000 Wood", 20, {8, 16}),
    kind_with_rules(BuildingKind::Plant, "* Plant", "  3500 Rocks", "  1500 Wood", 10, {18, 7}),
    kind_with_rules(BuildingKind::HealthCenter, "* Health Center", "  3500 Rocks", "  1500 Wood", 15, {18, 10}),
    kind_with_rules(BuildingKind::TownCenter, "* Town Center", "  7000 Rocks", "  3000 Wood", 25, {18, 13}),
    kind_with_rules(BuildingKind::Temple, "* Temple", "  8000 Rocks", "  3500 Wood", 30, {18, 16}),
}};

inline constexpr int kKindCount = static_cast<int>(kKinds.size());
// Menu items are numbered 1..8 like the kinds; 1..4 on the left, 5..8 on the right.
inline constexpr int kColumnHeight = 4;

constexpr const KindEntry& kind_entry(int item) { return kKinds[static_cast<std::size_t>(item - 1)]; }

// The first construction stage's picture, drawn when a kind that is not
// finished at once is placed.
inline constexpr int kFirstStageOffset = 4;
constexpr int first_stage_sprite(const KindEntry& entry) { return entry.icon_sprite - kFirstStageOffset; }

// Fountains and Wells are complete as soon as they are placed.
constexpr bool complete_at_once(const KindEntry& entry) { return complete_when_placed(entry.kind); }

// The texts of an item whose icon is at tile (c, r): name at (c + 2, r),
// rocks at (c + 2, r + 1), wood at (c + 2, r + 2).
inline constexpr int kTextColumnOffset = 2;
constexpr Tile name_tile(const KindEntry& entry) {
    return {entry.icon_tile.column + kTextColumnOffset, entry.icon_tile.row};
}
constexpr Tile rocks_tile(const KindEntry& entry) {
    return {entry.icon_tile.column + kTextColumnOffset, entry.icon_tile.row + 1};
}
constexpr Tile wood_tile(const KindEntry& entry) {
    return {entry.icon_tile.column + kTextColumnOffset, entry.icon_tile.row + 2};
}

// The outline around the selected item, also its click area:
// (20c - 22, 20r - 22)-(20c + 143, 20r + 36).
constexpr ClickArea frame_area(const KindEntry& entry) {
    const int c = entry.icon_tile.column;
    const int r = entry.icon_tile.row;
    return {20 * c - 22, 20 * r - 22, 20 * c + 143, 20 * r + 36};
}
static_assert(frame_area(kKinds[0]).x1 == 138 && frame_area(kKinds[0]).y1 == 118 && frame_area(kKinds[0]).x2 == 303 &&
              frame_area(kKinds[0]).y2 == 176);
static_assert(frame_area(kKinds[7]).x1 == 338 && frame_area(kKinds[7]).y1 == 298 && frame_area(kKinds[7]).x2 == 503 &&
              frame_area(kKinds[7]).y2 == 356);

// Affordable: the colony can pay the kind's price (colony/orders.h).
inline bool affordable(const KindEntry& entry, const ColonyState& state) { return can_pay(state, entry.kind); }

// The panel and its buttons.
inline constexpr ClickArea kPanel{120, 90, 519, 389};
inline constexpr int kOkX = 230;
inline constexpr int kOkY = 357;
inline constexpr int kCancelX = 330;
inline constexpr int kCancelY = 357;
inline constexpr ClickArea kOkArea{230, 357, 310, 385};
inline constexpr ClickArea kCancelArea{330, 357, 410, 385};

// Colours: the names, the prices one can and cannot pay, the frame drawn
// and erased (the panel's face).
inline constexpr int kNameColour = 4;
inline constexpr int kAffordableColour = 10;
inline constexpr int kUnaffordableColour = 2;
inline constexpr int kFrameColour = 0;
inline constexpr int kFrameEraseColour = 87;

// Keys of the menu.
inline constexpr std::string_view kNextKey = kKeyDown;
inline constexpr std::string_view kPreviousKey = kKeyUp;
inline constexpr std::string_view kRightKey = kKeyRight;
inline constexpr std::string_view kLeftKey = kKeyLeft;
inline constexpr std::string_view kConfirmKey = kKeyEnter;
inline constexpr std::string_view kCancelKey = kKeyEscape;

// Confirming: the octave first, then the note when the price cannot be paid.
inline constexpr std::string_view kToneOctave = "O1";
inline constexpr std::string_view kToneNote = "A";
// No free building slot left: the same tone in one string.
inline constexpr std::string_view kErrorTone = "O1A";

// In placement: the sprite shown where the chosen building may not stand.
inline constexpr int kRefusalMarker = 78;

inline constexpr ClickArea kWholeScreen{0, 0, kScreenWidth - 1, kScreenHeight - 1};

}  // namespace construction
