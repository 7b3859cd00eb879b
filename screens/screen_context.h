// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every player screen works on: the colony, the drawing context, the map
// life (a loaded game clears the wanderers) and the game's random source.

#include "colony/colony_state.h"
#include "colony/random.h"
#include "present/draw_context.h"
#include "present/map_life.h"

struct ScreenContext {
    ColonyState& state;
    DrawContext& draw;
    MapLife& life;
    Random& random;
};
