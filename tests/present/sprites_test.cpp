// SPDX-License-Identifier: GPL-3.0-or-later
// Sprites on the tile grid and at fractional positions, single tiles
// restored from the clean background, and the page each leaves active.
#include "present/sprites.h"

#include "present/tile_grid.h"
#include "tests/present/present_fixture.h"

namespace {

using namespace present_test;

using SpriteTest = PresentTest;

// Tiles count from 1, so column 10, row 5 starts at pixel (180, 80). Each 20x20 piece is checked
// against its own sheet cell, which would reveal swapped or repeated pieces.
TEST_F(SpriteTest, FourTileSpriteGoesDownAsFourPieces) {
    const auto before = page_copy(0);
    draw_sprite_at_tile(context, 10, 5, 20, ScreenPage::Shown);  // Child Center stage 5: (160,60)-(199,99)
    EXPECT_TRUE(shows_tile(0, 180, 80, cell_colour(160, 60), kShownColour));
    EXPECT_TRUE(shows_tile(0, 200, 80, cell_colour(180, 60), kShownColour));
    EXPECT_TRUE(shows_tile(0, 180, 100, cell_colour(160, 80), kShownColour));
    EXPECT_TRUE(shows_tile(0, 200, 100, cell_colour(180, 80), kShownColour));
    const Rect area = changed_area(before);
    EXPECT_EQ(area.x1, 180);
    EXPECT_EQ(area.y1, 80);
    EXPECT_EQ(area.x2, 219);
    EXPECT_EQ(area.y2, 119);
    EXPECT_EQ(kit_active_page(), 0);
}

// Column 3, row 2 starts at (40, 20), and the right half must come from the sheet cell 20 pixels
// further on.
TEST_F(SpriteTest, TwoTileSpriteGoesDownAsTwoHalves) {
    const auto before = page_copy(0);
    draw_sprite_at_tile(context, 3, 2, 12, ScreenPage::Shown);  // Health Center stage 2: (40,40)-(79,59)
    EXPECT_TRUE(shows_tile(0, 40, 20, cell_colour(40, 40), kShownColour));
    EXPECT_TRUE(shows_tile(0, 60, 20, cell_colour(60, 40), kShownColour));
    // The corners are inclusive, so a 40x20 sprite gives differences of 39 and 19.
    const Rect area = changed_area(before);
    EXPECT_EQ(area.x2 - area.x1, 39);
    EXPECT_EQ(area.y2 - area.y1, 19);
}

TEST_F(SpriteTest, NumbersWithoutEntryDrawNothing) {
    const auto before = page_copy(0);
    for (int sprite : {44, 0, 79}) {
        draw_sprite_at_tile(context, 4, 4, sprite, ScreenPage::Shown);
        draw_sprite_at_point(context, 4.0f, 4.0f, sprite, ScreenPage::Shown);
    }
    // An unchanged page gives an empty area, whose left edge lies beyond its right edge.
    EXPECT_GT(changed_area(before).x1, changed_area(before).x2);
}

// Points use the same 1-based scale as tiles: (3.25 - 1) * 20 = 45 and (7.5 - 1) * 20 = 130.
TEST_F(SpriteTest, SpriteAtPointUsesNearestPixel) {
    const auto before = page_copy(0);
    draw_sprite_at_point(context, 3.25f, 7.5f, 45, ScreenPage::Shown);
    EXPECT_TRUE(shows_tile(0, 45, 130, sprite_colour(45), kShownColour));
    const Rect area = changed_area(before);
    EXPECT_EQ(area.x1, 45);
    EXPECT_EQ(area.y1, 130);
    EXPECT_EQ(area.x2, 64);
    EXPECT_EQ(area.y2, 149);
}

// Unlike the tile version, which splits larger sprites into pieces, drawing at a point must ignore
// them completely and not paint a first piece.
TEST_F(SpriteTest, SpriteAtPointDrawsOnlyOneTileSprites) {
    const auto before = page_copy(0);
    draw_sprite_at_point(context, 3.25f, 7.5f, 6, ScreenPage::Shown);   // 40x20
    draw_sprite_at_point(context, 3.25f, 7.5f, 16, ScreenPage::Shown);  // 40x40
    EXPECT_GT(changed_area(before).x1, changed_area(before).x2);
}

// 1.125 and 1.375 are exact in binary, so 2.5 and 7.5 are true ties. They go to 2 and 8, where
// rounding halves up would give 3 and 8. Going back from pixels, 639 / 20 + 1 is column 32.
TEST(TileGrid, HalvesGoToTheEvenPixel) {
    EXPECT_EQ(tile_grid::point_left(1.125f), 2);  // 2.5
    EXPECT_EQ(tile_grid::point_left(1.375f), 8);  // 7.5
    EXPECT_EQ(tile_grid::point_top(3.25f), 45);
    EXPECT_EQ(tile_grid::column_at(639), 32);
    EXPECT_EQ(tile_grid::row_at(479), 24);
    EXPECT_EQ(tile_grid::column_at(0), 1);
    // Integer division in C++ truncates towards zero and would give 0 here, putting a pixel just
    // off the screen into the first tile.
    EXPECT_EQ(tile_grid::floor_div(-1, 20), -1);
}

// The active page is kit state that outlives each call, so callers depend on what a draw leaves
// behind. Drawing at a tile goes back to page 0 even after painting the background, while drawing
// at a point stays on the page it painted.
TEST_F(SpriteTest, ActivePageAfterDrawing) {
    draw_sprite_at_tile(context, 2, 2, 1, ScreenPage::Background);
    EXPECT_EQ(kit_active_page(), 0);
    EXPECT_TRUE(shows_tile(1, 20, 20, sprite_colour(1), background_colour(20, 20)));
    EXPECT_EQ(pixel(0, 30, 30), kShownColour);

    draw_sprite_at_tile(context, 2, 2, 1, ScreenPage::Shown);
    EXPECT_EQ(kit_active_page(), 0);

    draw_sprite_at_point(context, 2.0f, 2.0f, 1, ScreenPage::Background);
    EXPECT_EQ(kit_active_page(), 1);

    // Page 1 is still active from the draw above, so this also shows that restoring a tile does
    // not need page 0 selected beforehand.
    restore_tile(context, 2, 2);
    EXPECT_EQ(kit_active_page(), 0);
}

// Tile (3, 3) starts at (40, 40). The sprite's colour-15 square is at offset 2, hence pixel 42,
// and the background's dot is at offset 5, hence pixel 45.
TEST_F(SpriteTest, SpritesSkipColourFifteenButRestoredTilesCopyIt) {
    draw_sprite_at_tile(context, 3, 3, 1, ScreenPage::Shown);
    EXPECT_EQ(pixel(0, 42, 42), kShownColour);  // the sprite's colour-15 square lets page 0 show
    EXPECT_EQ(pixel(0, 41, 41), sprite_colour(1));

    restore_tile(context, 3, 3);
    EXPECT_EQ(pixel(0, 45, 45), kTransparent);  // page 1's colour-15 dot arrives
    EXPECT_TRUE(shows_background({40, 40, 59, 59}));
    // Columns 39 and 60 border the tile on either side and must keep the page colour.
    EXPECT_EQ(pixel(0, 39, 40), kShownColour);
    EXPECT_EQ(pixel(0, 60, 40), kShownColour);
}

// Both sprites go to the same tile, so the second draw leaves page 0 unchanged only if its pixels
// match the first.
TEST_F(SpriteTest, YoungTreeCopiesLookLikeTheYoungTrees) {
    for (int n = 40; n <= 43; ++n) {
        draw_sprite_at_tile(context, 1, 1, n, ScreenPage::Shown);
        const auto copy = page_copy(0);
        draw_sprite_at_tile(context, 1, 1, n - 9, ScreenPage::Shown);
        EXPECT_EQ(page_copy(0), copy) << n;
    }
}

}  // namespace
