// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SCREEN.PCX: the island painted tile by tile from the map and its painting
// rules. Every tile's look follows from its own letter and its neighbours'
// letters, so that the picture always matches the map the game reads.

#include "tools/artgen/canvas.h"
#include "tools/artgen/island_map.h"
#include "tools/artgen/island_rules.h"
#include "tools/artgen/sprite_library.h"

// The island without the menu column (the menu is painted over it).
Canvas paint_island(const IslandMap& map, const IslandRules& rules, const SpriteLibrary& sprites);

// One tile's worth of plain meadow, the texture of the buildable land, for
// pictures that show buildings on the island.
Canvas paint_meadow(const IslandRules& rules, int width, int height, int seed_x = 0, int seed_y = 0);
