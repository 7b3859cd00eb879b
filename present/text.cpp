// SPDX-License-Identifier: GPL-3.0-or-later
#include "present/text.h"

#include <charconv>
#include <vector>

#include "kit/kit.h"
#include "numbers/rounding.h"
#include "present/tile_grid.h"

namespace {

// Words for the text's rendered block in the built-in 8x14 font: indices
// 0..nearest(length * 112 / 1.8). That is more than the 4 + 112 * length bytes
// the block needs, and the kit cuts longer texts, so every text fits.
std::size_t scratch_words(std::size_t length) {
    return static_cast<std::size_t>(nearest(static_cast<double>(length) * 112.0 / 1.8)) + 1;
}

// Render the text in one colour and put its glyph pixels `offset` pixels right
// and down of (x, y).
void render_and_put(std::string_view text, int x, int y, int offset, int colour, std::vector<std::uint16_t>& scratch) {
    // Mode 0 renders without drawing; the kit keeps the block for us.
    kit_draw_text(kModeNone, colour, kTextTransparent, text, x, y);
    kit_last_text_bitmap(scratch);
    kit_sprite_put(kModeSet, kTextTransparent, x + offset, y + offset, scratch);
}

}  // namespace

void draw_text_shadowed(DrawContext&, std::string_view text, int x, int y, int colour, int shadow_colour) {
    // The kit renders nothing for an empty text and would hand back an older
    // text's block, so an empty text stops here.
    if (text.empty()) return;
    std::vector<std::uint16_t> scratch(scratch_words(text.size()));
    render_and_put(text, x, y, 1, shadow_colour, scratch);
    render_and_put(text, x, y, 0, colour, scratch);
}

void draw_label(DrawContext& context, std::string_view text, int x, int y) {
    draw_text_shadowed(context, text, x, y, context.label_colour, context.label_shadow_colour);
}

void draw_text_at_tile(DrawContext& context, std::string_view text, int column, int row, int colour) {
    draw_text_shadowed(context, text, tile_grid::tile_left(column), tile_grid::tile_top(row), colour,
                       kTextShadowColour);
}

void put_tile_text(DrawContext& context, int column, int row, std::string_view text, int colour) {
    draw_text_at_tile(context, text, column, row, colour);
}

std::string format_number(std::int32_t number) {
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    return std::string(digits, result.ptr);
}
