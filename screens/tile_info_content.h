// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the map inspection panel holds for a tile: an icon (or none) and up
// to three lines of text, worked out from the colony without drawing.

#include <array>
#include <cstdint>
#include <string>

#include "colony/colony_state.h"

struct InspectionLine {
    std::string text;
    int column = 0;
    int row = 0;
    int colour = 0;
};

struct InspectionContent {
    int icon_sprite = 0;  // 0: no icon
    std::array<InspectionLine, 3> lines{};
    int line_count = 0;
};

// The building slot 1..240 of the kind whose footprint covers the tile (the
// first such slot), or 0 when none does.
int building_slot_on_tile(const ColonyState& state, BuildingKind kind, int column, int row);

// The first tree slot 1..37 holding a tree on the tile, or 0.
int tree_slot_on_tile(const ColonyState& state, int column, int row);

// The panel's content for tile (column, row). A letter without a landmark,
// a building or a tree (forest ground, say) has nothing to tell:
// the panel shows only its OK face. A building or tree letter with no record
// behind it reads as open land.
InspectionContent inspection_content(const ColonyState& state, int column, int row);

// The panel's content announcing the colony's first birth.
InspectionContent first_birth_content();
