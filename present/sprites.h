// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Putting pictures and sprites on the pages, and restoring single tiles from
// the clean background. Every sprite goes through the 20x20 tile buffer one
// tile at a time, with colour 15 transparent.

#include <cstdint>
#include <string>

#include "present/draw_context.h"
#include "present/screen_page.h"
#include "present/sprite_sheet.h"

inline constexpr int kSpriteTransparent = 15;

// Display a PCX picture with its top-left corner at (0, 0) of the active page.
// Returns the kit's status (1 whole picture), which no caller needs to look at.
// A picture that cannot be drawn (missing, not a file, damaged) is named once
// on standard error with the reason; the game goes on without it.
int load_picture(DrawContext& context, const std::string& file);

// Draw a sprite with its top-left tile at (column, row) on page Shown or
// Background. Leaves page Shown active when drawing on Background, otherwise
// the given page. A number without entry draws nothing.
void draw_sprite_at_tile(DrawContext& context, int column, int row, int sprite, ScreenPage page);

// Draw a one-tile sprite at a fractional tile position (top-left pixel
// nearest(20x - 20), nearest(20y - 20)); larger sprites are not drawn.
// Leaves the given page active.
void draw_sprite_at_point(DrawContext& context, float x, float y, int sprite, ScreenPage page);

// Copy tile (column, row) from the clean background to the shown page, every
// pixel included. Leaves page Shown active.
void restore_tile(DrawContext& context, int column, int row);

// Copy the square (x1, y1)-(x2, y2), inclusive and at most 21x21, from the
// clean background to the same place on the shown page through the tile
// restore buffer: the one way a single sprite's square is put back (tiles,
// wanderers, the walker). A square not wholly on the screen is not copied.
// Leaves page Shown active.
void restore_background_square(DrawContext& context, int x1, int y1, int x2, int y2);

// Copy a rectangle of the sprite sheet into a buffer (page SpriteSheet is left active).
void copy_from_sheet(const SheetRect& rect, KitBuffer buffer);
