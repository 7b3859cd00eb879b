// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shown page is the clean background plus the objects standing on it:
// buildings at their stage, fruit trees at their growth stage and the week
// label. These procedures put the background back and draw the objects again
// from the colony state.

#include "colony/colony_state.h"
#include "present/draw_context.h"

// The week label: "Week #" and the week number at column 2, row 10, colour 15,
// always on page Shown (which is left active).
inline constexpr int kWeekLabelColumn = 2;
inline constexpr int kWeekLabelRow = 10;
inline constexpr int kWeekLabelTiles = 4;  // tiles (2..5, 10) hold the label
void draw_week_label(DrawContext& context, const ColonyState& state);

// Draw on page Shown every fruit tree and building whose anchor (top-left)
// tile lies in the inclusive range, in order of columns, then rows, then
// slots; then the week label. A first column or row of 0 counts as 1.
// Leaves page Shown active.
void redraw_map_objects(DrawContext& context, const ColonyState& state, int first_column, int first_row,
                        int last_column, int last_row);

// Copy the tiles covering the pixel rectangle, plus one more column to the
// right and one more row below, from the clean background to the shown page,
// then redraw the objects of the whole map. Hides the pointer meanwhile.
void restore_screen_rect(DrawContext& context, const ColonyState& state, int x1, int y1, int x2, int y2);

// Copy the 20x20 square under a moving one-tile sprite at fractional tile
// position (x, y) from the clean background to the shown page. Leaves page
// Shown active.
void restore_tile_at_point(DrawContext& context, float x, float y);
