// SPDX-License-Identifier: GPL-3.0-or-later
#include "present/sprites.h"

#include "kit/kit.h"
#include "kit/pcx_reader.h"
#include "present/file_faults.h"
#include "present/tile_grid.h"

namespace {

using tile_grid::kTileSize;

// Copy one 20x20 piece of the sheet and put it at (x, y) of the page.
void put_sheet_piece(ImageBuffers& buffers, int x1, int y1, int x, int y, ScreenPage page) {
    // Block reads and sprite puts work on the active page, so the sheet is selected for the read
    // and the target page for the put. One shared buffer is overwritten on each call, so a larger
    // sprite has to put each piece before the next is read.
    set_active_page(ScreenPage::SpriteSheet);
    kit_block_get(x1, y1, x1 + kTileSize - 1, y1 + kTileSize - 1, buffers.tile_sprite_buffer);
    set_active_page(page);
    kit_sprite_put(kModeSet, kSpriteTransparent, x, y, buffers.tile_sprite_buffer);
}

}  // namespace

int load_picture(DrawContext& context, const std::string& file) {
    return put_picture_file(kModeSet, 0, 0, file, context.reported_pictures);
}

void copy_from_sheet(const SheetRect& rect, KitBuffer buffer) {
    // The sheet stays active afterwards, so a caller must select another page before drawing, or
    // it would paint over the sprites.
    set_active_page(ScreenPage::SpriteSheet);
    kit_block_get(rect.x1, rect.y1, rect.x2, rect.y2, buffer);
}

void draw_sprite_at_tile(DrawContext& context, int column, int row, int sprite, ScreenPage page) {
    SheetRect rect{};  // a number without entry keeps the zeros and draws nothing
    sprite_sheet_rect(sprite, rect);
    const int x = tile_grid::tile_left(column);
    const int y = tile_grid::tile_top(row);
    // Corners are inclusive, so these are one less than the width and height. Sprite 7 has corners
    // (40, 20)-(79, 39), giving 39 and 19: the two-tile case, read from (40, 20) and (60, 20).
    const int wide = rect.x2 - rect.x1;
    const int high = rect.y2 - rect.y1;
    ImageBuffers& buffers = context.buffers;
    if (wide == kTileSize - 1) {
        // One tile. (Only the width is looked at: every one-tile-wide sprite is 20x20.)
        put_sheet_piece(buffers, rect.x1, rect.y1, x, y, page);
    } else if (wide == 2 * kTileSize - 1 && high == kTileSize - 1) {
        put_sheet_piece(buffers, rect.x1, rect.y1, x, y, page);
        put_sheet_piece(buffers, rect.x1 + kTileSize, rect.y1, x + kTileSize, y, page);
    } else if (wide == 2 * kTileSize - 1 && high == 2 * kTileSize - 1) {
        put_sheet_piece(buffers, rect.x1, rect.y1, x, y, page);
        put_sheet_piece(buffers, rect.x1 + kTileSize, rect.y1, x + kTileSize, y, page);
        put_sheet_piece(buffers, rect.x1, rect.y1 + kTileSize, x, y + kTileSize, page);
        put_sheet_piece(buffers, rect.x1 + kTileSize, rect.y1 + kTileSize, x + kTileSize, y + kTileSize, page);
    }
    if (page == ScreenPage::Background) set_active_page(ScreenPage::Shown);
}

void draw_sprite_at_point(DrawContext& context, float x, float y, int sprite, ScreenPage page) {
    // Zeroed corners make a number without an entry fail the width test below, since 0 is not 19.
    SheetRect rect{};
    sprite_sheet_rect(sprite, rect);
    // Only one-tile sprites: every sprite 20 pixels wide is 20x20.
    if (rect.x2 - rect.x1 != kTileSize - 1) return;
    // At x = 3.5 the left pixel is 20 * 3.5 - 20 = 50, so the sprite straddles tile columns 3 and
    // 4.
    put_sheet_piece(context.buffers, rect.x1, rect.y1, tile_grid::point_left(x), tile_grid::point_top(y), page);
}

void restore_tile(DrawContext& context, int column, int row) {
    const int x = tile_grid::tile_left(column);
    const int y = tile_grid::tile_top(row);
    restore_background_square(context, x, y, x + kTileSize - 1, y + kTileSize - 1);
}

void restore_background_square(DrawContext& context, int x1, int y1, int x2, int y2) {
    ImageBuffers& buffers = context.buffers;
    set_active_page(ScreenPage::Background);
    kit_block_get(x1, y1, x2, y2, buffers.tile_restore_buffer);
    set_active_page(ScreenPage::Shown);
    // A plain block put, unlike the sprite put used for drawing, has no transparent colour, so
    // colour-15 background pixels also cover the old sprite.
    kit_block_put(kModeSet, x1, y1, buffers.tile_restore_buffer);
}
