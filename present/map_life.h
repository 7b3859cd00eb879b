// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two animations that keep the island alive between turns: the walker
// running (and now and then jumping) along the bottom strip, and five
// wanderers crossing the open land in straight lines. The main loop advances
// both by one step a pass; both draw on page Shown only.

#include <array>
#include <cstdint>

#include "colony/colony_state.h"
#include "colony/random.h"
#include "present/draw_context.h"

enum class WalkerState : std::int16_t {
    Walking = 1,
    Rising = 2,
    Falling = 3,
    Landed = 4,
};

namespace walker_lane {
inline constexpr std::int16_t kGround = 460;  // top edge while walking
inline constexpr std::int16_t kApex = 440;    // top edge at the height of a jump
inline constexpr std::int16_t kStep = 5;      // pixels a walking pass (and a falling pass)
inline constexpr std::int16_t kWrapAt = 625;  // x reaching this starts again at 0
inline constexpr int kJumpChance = 100;       // one walking pass in 100 starts a jump
inline constexpr int kJumpDraw = 50;
inline constexpr std::int16_t kLandedPasses = 3;  // the frame counter that ends the landing
}  // namespace walker_lane

struct Walker {
    std::int16_t x = 0;
    std::int16_t y = walker_lane::kGround;
    WalkerState state = WalkerState::Walking;
    // Alternates 1, 2 while moving; counts the passes once landed.
    std::int16_t frame_counter = 0;
};

enum class Heading : std::int16_t {
    Inactive = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
};

// A record of all zeros is an inactive wanderer.
struct Wanderer {
    float x = 0.0f;  // column in tile coordinates, quarter steps between tiles
    float y = 0.0f;  // row in tile coordinates
    Heading heading = Heading::Inactive;
    std::int16_t frame = 0;  // 1 or 2
    std::int16_t kind = 0;   // 1..4, the sprite row
};

inline constexpr int kWandererCount = 5;

struct MapLife {
    Walker walker;
    std::array<Wanderer, kWandererCount + 1> wanderers{};  // slots 1..5; slot 0 unused
};

// One step of the walker. Hides the pointer meanwhile; leaves page Shown active.
void animate_walker(DrawContext& context, Walker& walker, Random& random);

// One step of each wanderer 1..5 in order. An inactive one first comes to life
// at the edge of an open stretch; one whose way ahead is blocked ends and is
// not drawn. It looks before each step too (also the first one, and after the
// land was built on): it never stands on, steps onto or restores anything but
// open land. When the island has no open land where a wanderer would be
// placed, it stays inactive for this pass. Hides the pointer meanwhile;
// leaves page Shown active.
void animate_wanderers(DrawContext& context, MapLife& life, const ColonyState& state, Random& random);

// A loaded game: every wanderer starts anew (the walker goes on).
void reset_wanderers(MapLife& life);
