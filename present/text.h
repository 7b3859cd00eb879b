// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text with a one-pixel drop shadow, on pixels or on the tile grid, in the
// kit's current font (the game keeps the built-in 8x14 one), and the
// decimal text of a number.

#include <cstdint>
#include <string>
#include <string_view>

#include "present/draw_context.h"

inline constexpr int kTextTransparent = 255;  // background of rendered text
inline constexpr int kTextShadowColour = 0;   // shadow of tile text and labels
inline constexpr int kWeekLabelColour = 15;

// Draw the text with its top-left corner at (x, y) in the colour, over a copy
// in the shadow colour one pixel right and one pixel down; only the glyph
// pixels are drawn. An empty text draws nothing. Draws on the active page.
void draw_text_shadowed(DrawContext& context, std::string_view text, int x, int y, int colour, int shadow_colour);

// draw_text_shadowed with the context's label colour and label shadow colour.
void draw_label(DrawContext& context, std::string_view text, int x, int y);

// draw_text_shadowed at the top-left corner of tile (column, row), black shadow.
void draw_text_at_tile(DrawContext& context, std::string_view text, int column, int row, int colour);

// draw_text_at_tile with its arguments in the order the advice screen uses.
void put_tile_text(DrawContext& context, int column, int row, std::string_view text, int colour);

// The number in decimal, "-" in front when negative, no blanks: "12", "-3".
// Takes 16-bit counts and 32-bit stocks alike.
std::string format_number(std::int32_t number);
