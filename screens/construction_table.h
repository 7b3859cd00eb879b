#pragma once
// Everything fixed about the construction screen in one place: the eight
// building kinds in menu order with their texts, prices, icons, footprints
// and menu places, the panel and its two buttons, the colours, the tones.

#include <array>
#include <cstdint>
#include <string_view>

#include "colony/colony_state.h"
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
    std::int32_t rocks;
    std::int32_t wood;
    int icon_sprite;  // the finished building; its first stage is icon - 4
    Footprint footprint;
    Tile icon_tile;  // the name and the prices stand two tiles right of it
};

inline constexpr std::array<KindEntry, 8> kKinds = {{
    {BuildingKind::Fountain, "* Fountain", "  500 Rocks", "    0 Wood", 500, 0, 39,
     building_footprint(BuildingKind::Fountain), {8, 7}},
    {BuildingKind::Well, "* Well", "  500 Rocks", "  100 Wood", 500, 100, 77,
     building_footprint(BuildingKind::Well), {8, 10}},
    {BuildingKind::House, "* House", "  1500 Rocks", "   500 Wood", 1500, 500, 5,
     building_footprint(BuildingKind::House), {8, 13}},
    {BuildingKind::ChildCenter, "* Child Center", "  1500 Rocks", "  1000 Wood", 1500, 1000, 20,
     building_footprint(BuildingKind::ChildCenter), {8, 16}},
    {BuildingKind::Plant, "* Plant", "  3500 Rocks", "  1500 Wood", 3500, 1500, 10,
     building_footprint(BuildingKind::Plant), {18, 7}},
    {BuildingKind::HealthCenter, "* Health Center", "  3500 Rocks", "  1500 Wood", 3500, 1500, 15,
     building_footprint(BuildingKind::HealthCenter), {18, 10}},
    {BuildingKind::TownCenter, "* Town Center", "  7000 Rocks", "  3000 Wood", 7000, 3000, 25,
     building_footprint(BuildingKind::TownCenter), {18, 13}},
    {BuildingKind::Temple, "* Temple", "  8000 Rocks", "  3500 Wood", 8000, 3500, 30,
     building_footprint(BuildingKind::Temple), {18, 16}},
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
constexpr bool complete_at_once(const KindEntry& entry) {
    return entry.kind == BuildingKind::Fountain || entry.kind == BuildingKind::Well;
}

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
static_assert(frame_area(kKinds[0]).x1 == 138 && frame_area(kKinds[0]).y1 == 118 &&
              frame_area(kKinds[0]).x2 == 303 && frame_area(kKinds[0]).y2 == 176);
static_assert(frame_area(kKinds[7]).x1 == 338 && frame_area(kKinds[7]).y1 == 298 &&
              frame_area(kKinds[7]).x2 == 503 && frame_area(kKinds[7]).y2 == 356);

// Affordable: enough rocks and wood; the Fountain asks only for rocks.
constexpr bool affordable(const KindEntry& entry, std::int32_t rocks, std::int32_t wood) {
    if (entry.kind == BuildingKind::Fountain) return rocks >= entry.rocks;
    return rocks >= entry.rocks && wood >= entry.wood;
}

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

// The mark a building record gets when the player places it.
inline constexpr std::int16_t kPlacedByPlayer = 4;

// In placement: the sprite shown where the chosen building may not stand.
inline constexpr int kRefusalMarker = 78;

inline constexpr ClickArea kWholeScreen{0, 0, kScreenWidth - 1, kScreenHeight - 1};

}  // namespace construction
