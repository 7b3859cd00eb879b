// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which numbered sprite shows a map object: a building at its construction
// stage, a fruit tree at its growth stage, a wanderer by kind, heading and
// frame. 0 means no sprite (number 0 has no entry, so nothing is drawn).

#include <array>
#include <cstdint>

#include "colony/colony_state.h"

namespace map_sprites {

// Building sprite = base, plus the stage for the kinds that show their stages.
struct BuildingSpriteRule {
    std::int16_t base;
    bool plus_stage;
};

// Indexed by the building kind 0..8.
inline constexpr std::array<BuildingSpriteRule, 9> kBuildingSprites = {{
    {0, false},   // empty slot: nothing
    {39, false},  // Fountain
    {77, false},  // Well
    {0, true},    // House 1..5
    {15, true},   // Child Center 16..20
    {5, true},    // Plant 6..10
    {10, true},   // Health Center 11..15
    {20, true},   // Town Center 21..25
    {25, true},   // Temple 26..30
}};

constexpr int building_sprite(BuildingKind kind, int stage) {
    const int k = static_cast<int>(kind);
    if (k < 1 || k >= static_cast<int>(kBuildingSprites.size())) return 0;
    const BuildingSpriteRule rule = kBuildingSprites[static_cast<std::size_t>(k)];
    return rule.plus_stage ? rule.base + stage : rule.base;
}

inline constexpr int kFullGrownStage = 5;  // a tree's last growth stage
inline constexpr int kCompleteStage = 5;   // a building's last construction stage
inline constexpr int kYoungTreeBase = 30;  // 31..34 for stages 1..4
inline constexpr int kGrownTreeBase = 34;  // 35..38 for tree kinds 1..4
inline constexpr int kPlantedTree = kYoungTreeBase + 1;

constexpr int tree_sprite(TreeKind kind, int stage) {
    return stage < kFullGrownStage ? kYoungTreeBase + stage : kGrownTreeBase + static_cast<int>(kind);
}

// Wanderer sprites: base 8 * kind + 37 (45, 53, 61, 69), then an offset by
// heading (1 up, 2 down, 3 left, 4 right) and frame (1, 2).
inline constexpr std::array<std::array<std::int16_t, 2>, 5> kWandererFrameOffsets = {{
    {0, 0},  // inactive: never drawn
    {4, 5},  // up
    {6, 7},  // down
    {0, 1},  // left
    {2, 3},  // right
}};

constexpr int wanderer_sprite(int kind, int heading, int frame) {
    if (heading < 1 || heading > 4 || frame < 1 || frame > 2) return 0;
    return 8 * kind + 37 +
           kWandererFrameOffsets[static_cast<std::size_t>(heading)][static_cast<std::size_t>(frame - 1)];
}

}  // namespace map_sprites
