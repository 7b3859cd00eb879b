// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Placing the ordered building: its picture follows the pointer over the map
// (or the refusal marker where it may not stand), a right click abandons the
// order, a left click on free land builds it there.

#include "colony/colony_state.h"
#include "kit/kit.h"
#include "screens/construction_table.h"
#include "screens/screen_context.h"

// Free: every tile of the kind's footprint with its top-left tile at
// (column, row) is open land ("E"); beyond a row's end is not.
bool place_is_free(const TerrainMap& map, const construction::KindEntry& entry, int column, int row);

struct Placement {
    int item = 1;                       // the kind being placed, 1..8
    construction::Tile previous{1, 1};  // where the last picture was drawn
    bool preview_drawn = false;         // false: the refusal marker was
};

// The menu removed (the whole picture restored) and the pointer hidden: the
// picture under the pointer takes its place. `last_mouse` is the menu's last
// mouse sample; its tile counts as holding the marker.
void start_placement(ScreenContext& context, Placement& placement, int item, const KitMouse& last_mouse);

enum class PlacementPass {
    Stay,
    Abandoned,  // right button: nothing built, nothing charged
    Built,      // the building stands, is paid and recorded
    Refused,    // no free building slot: the tone, nothing charged or written
};

// One pass on one mouse sample. Keys are not read here: whatever the player
// types stays waiting for the main loop. Every outcome but Stay has removed
// the picture and shown the pointer again.
PlacementPass placement_pass(ScreenContext& context, Placement& placement, const KitMouse& mouse);
