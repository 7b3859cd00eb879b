// SPDX-License-Identifier: GPL-3.0-or-later
// The map redraw: which objects are drawn from the colony state, the
// background copy of restore_screen_rect, and the square under a moving sprite.
#include "present/map_redraw.h"

#include "present/map_sprites.h"
#include "present/text.h"
#include "tests/present/present_fixture.h"

namespace {

using namespace present_test;

// The week label is drawn at tile (2, 10) = pixel (20, 180).
constexpr Rect kWeekLabelArea{20, 180, 20 + 8 * 10, 180 + 15};

// Draws colony objects on page 0 and reads pixels back to check which appear, where, and what
// background is copied under them. Each test fills records and map letters in the state, calls one
// redraw or restore function, then compares sampled pixels, a page copy or the changed area.
// Records and letters must both be in place before the call, since a tree record without its
// letter is not drawn. Tile (c, r) starts at pixel (20c - 20, 20r - 20).
class MapRedrawTest : public PresentTest {
protected:
    // Writes both the slot's record and the kind's digit on each tile of its footprint, with (col,
    // row) as the top-left anchor.
    void place_building(int slot, BuildingKind kind, int col, int row, int stage) {
        state.buildings[static_cast<std::size_t>(slot)] = Building{
            kind, static_cast<std::int16_t>(col), static_cast<std::int16_t>(row), static_cast<std::int16_t>(stage), 0,
            0};
        const char digit = kind == BuildingKind::FixedEntry ? '9' : static_cast<char>('0' + static_cast<int>(kind));
        const Footprint f = building_footprint(kind);
        for (int dc = 0; dc < f.columns; ++dc) {
            for (int dr = 0; dr < f.rows; ++dr) state.map_rows.set(col + dc, row + dr, digit);
        }
    }
    void place_tree(int slot, TreeKind kind, int col, int row, int stage) {
        state.trees[static_cast<std::size_t>(slot)] = FruitTree{
            kind, static_cast<std::int16_t>(col), static_cast<std::int16_t>(row), static_cast<std::int16_t>(stage), 80,
            0};
        // The letter makes the tree drawable: a record alone leaves its tile blank.
        state.map_rows.set(col, row, map_letter::kTree);
    }
    // Checks only the anchor tile, so for a larger building it proves just the top-left cell.
    static bool shows_sprite(int col, int row, int sprite) {
        return shows_tile(0, 20 * col - 20, 20 * row - 20, sprite_colour(sprite), kShownColour);
    }
    // Samples one pixel at the tile's centre; for tile (5, 5) that is (90, 90).
    static bool untouched(int col, int row) { return pixel(0, 20 * col - 10, 20 * row - 10) == kShownColour; }
    void redraw_all() { redraw_map_objects(context, state, 1, 1, 32, 24); }
};

TEST_F(MapRedrawTest, RestoreScreenRectCopiesTheCoveringTilesAndOneMore) {
    const auto before = page_copy(0);
    // Columns: 180 / 20 = 9 and 459 / 20 = 22, plus one more gives 23, whose last pixel is 479.
    // Rows: 220 / 20 = 11 and 339 / 20 = 16, plus one gives 17, ending at 359.
    restore_screen_rect(context, state, 180, 220, 459, 339);
    // Tile indices 9..23 by 11..17.
    EXPECT_TRUE(shows_background({180, 220, 479, 359}));
    EXPECT_EQ(pixel(0, 179, 220), kShownColour);
    EXPECT_EQ(pixel(0, 480, 220), kShownColour);
    EXPECT_EQ(pixel(0, 180, 219), kShownColour);
    EXPECT_EQ(pixel(0, 180, 360), kShownColour);
    EXPECT_EQ(pixel(0, 305, 305), kTransparent);  // colour 15 of the background copies too
    // Outside that only the week label changed.
    for (int y = 0; y < kScreenHeight; y += 3) {
        // Samples every third pixel in both directions, skipping the two areas that may change.
        for (int x = 0; x < kScreenWidth; x += 3) {
            if (Rect{180, 220, 479, 359}.contains(x, y) || kWeekLabelArea.contains(x, y)) continue;
            ASSERT_EQ(pixel(0, x, y), before[static_cast<std::size_t>(y * kScreenWidth + x)]) << x << "," << y;
        }
    }
    EXPECT_TRUE(kit_mouse_visible());
    EXPECT_EQ(kit_active_page(), 0);
}

TEST_F(MapRedrawTest, RestoreScreenRectOverTheWholeScreenRedrawsTheObjects) {
    place_building(1, BuildingKind::House, 6, 6, 5);
    place_tree(1, TreeKind::Plum, 8, 8, 5);
    restore_screen_rect(context, state, 0, 0, 639, 479);
    EXPECT_TRUE(shows_background({0, 0, 99, 99}));
    EXPECT_TRUE(shows_background({600, 440, 639, 479}));
    // The House at tile (6, 6) lands on pixel (100, 100). Its transparent pixels show the
    // background, so the copy has to come before the objects are drawn.
    EXPECT_TRUE(shows_tile(0, 100, 100, sprite_colour(5), background_colour(100, 100)));
    EXPECT_TRUE(shows_tile(0, 140, 140, sprite_colour(37), background_colour(140, 140)));
}

TEST_F(MapRedrawTest, EmptyRangeDrawsOnlyTheWeekLabel) {
    place_building(1, BuildingKind::House, 5, 5, 5);
    const auto before = page_copy(0);
    // The last column and row lie before the first, so no anchor can match, yet the label is still
    // drawn.
    redraw_map_objects(context, state, 5, 5, 4, 4);
    const Rect area = changed_area(before);
    EXPECT_TRUE(kWeekLabelArea.contains(area.x1, area.y1));
    EXPECT_TRUE(kWeekLabelArea.contains(area.x2, area.y2));
    EXPECT_TRUE(untouched(5, 5));
}

TEST_F(MapRedrawTest, StageZeroSlotEndsTheBuildingList) {
    place_building(1, BuildingKind::House, 5, 5, 5);
    place_building(2, BuildingKind::None, 0, 0, 0);
    place_building(3, BuildingKind::House, 7, 5, 5);
    // The tile carries a building digit, so only the stage 0 record in slot 2 can keep slot 3 from
    // being drawn.
    state.map_rows.set(7, 5, '3');
    redraw_all();
    EXPECT_TRUE(shows_sprite(5, 5, 5));
    EXPECT_TRUE(untouched(7, 5));
}

TEST_F(MapRedrawTest, OtherKindsDrawNothingAndDoNotEndTheList) {
    place_building(1, BuildingKind::FixedEntry, 13, 7, 5);
    place_building(2, static_cast<BuildingKind>(12), 14, 7, 2);
    // For kind 12 the helper would compute '0' + 12, which is past '9', so a real digit is set by
    // hand.
    state.map_rows.set(14, 7, '4');
    place_building(3, BuildingKind::Temple, 3, 3, 1);
    place_building(4, BuildingKind::House, 9, 9, 3);
    redraw_all();
    EXPECT_TRUE(untouched(13, 7));
    EXPECT_TRUE(untouched(14, 7));
    // Slots 3 and 4 still appear because the undrawn records before them have nonzero stages.
    EXPECT_TRUE(shows_sprite(3, 3, 26));
    EXPECT_TRUE(shows_sprite(9, 9, 3));
}

TEST_F(MapRedrawTest, BuildingSpritesByKindAndStage) {
    place_building(1, BuildingKind::Fountain, 1, 1, 5);
    place_building(2, BuildingKind::Well, 2, 1, 5);
    place_building(3, BuildingKind::House, 3, 1, 5);
    place_building(4, BuildingKind::ChildCenter, 4, 1, 2);
    place_building(5, BuildingKind::Plant, 6, 1, 3);
    place_building(6, BuildingKind::HealthCenter, 8, 1, 4);
    place_building(7, BuildingKind::TownCenter, 10, 1, 5);
    place_building(8, BuildingKind::Temple, 12, 1, 1);
    redraw_all();
    EXPECT_TRUE(shows_sprite(1, 1, 39));
    EXPECT_TRUE(shows_sprite(2, 1, 77));
    EXPECT_TRUE(shows_sprite(3, 1, 5));
    EXPECT_TRUE(shows_sprite(4, 1, 17));
    EXPECT_TRUE(shows_sprite(6, 1, 8));
    EXPECT_TRUE(shows_sprite(8, 1, 14));
    EXPECT_TRUE(shows_sprite(10, 1, 25));
    EXPECT_TRUE(shows_sprite(12, 1, 26));
    // The other quarters of the Temple come from the cells beside and below.
    EXPECT_TRUE(shows_tile(0, 240, 20, cell_colour(20, 160), kShownColour));
}

TEST_F(MapRedrawTest, TreeSpritesByStageAndKind) {
    // Nothing is placed in slots 1 to 4 here, so trees are found without the lower slots being
    // filled.
    place_tree(5, TreeKind::Orange, 2, 14, 4);
    place_tree(6, TreeKind::Apple, 3, 14, 5);
    place_tree(7, TreeKind::Apricot, 4, 14, 1);
    // A tree record on a tile not marked "G" is not drawn.
    state.trees[8] = FruitTree{TreeKind::Plum, 5, 14, 5, 0, 0};
    redraw_all();
    EXPECT_TRUE(shows_sprite(2, 14, 34));
    EXPECT_TRUE(shows_sprite(3, 14, 36));
    EXPECT_TRUE(shows_sprite(4, 14, 31));
    EXPECT_TRUE(untouched(5, 14));
}

TEST_F(MapRedrawTest, OnlyAnchorsInsideTheRangeAreDrawn) {
    place_building(1, BuildingKind::TownCenter, 5, 5, 5);
    // Tile (6, 6) is covered by the Town Center, but the anchor (5, 5) is outside the range, so
    // nothing is drawn.
    redraw_map_objects(context, state, 6, 6, 6, 6);
    EXPECT_TRUE(untouched(5, 5));
    EXPECT_TRUE(untouched(6, 6));
    redraw_map_objects(context, state, 5, 5, 5, 5);
    EXPECT_TRUE(shows_sprite(5, 5, 25));
    EXPECT_FALSE(untouched(6, 6));  // drawn whole from its anchor
}

TEST_F(MapRedrawTest, FirstColumnOrRowZeroCountsAsOne) {
    place_building(1, BuildingKind::House, 1, 1, 2);
    // With zero taken as one, the range is the single tile (1, 1), the House's anchor.
    redraw_map_objects(context, state, 0, 0, 1, 1);
    EXPECT_TRUE(shows_sprite(1, 1, 2));
}

TEST_F(MapRedrawTest, WeekLabelShowsTheWeek) {
    state.week = 37;
    redraw_map_objects(context, state, 5, 5, 4, 4);
    const auto with_label = page_copy(0);
    // The page goes back to one plain colour before the expected label is drawn, so the full-page
    // comparison also catches stray pixels.
    kit_fill_box(kModeSet, kShownColour, 0, 0, 639, 479);
    draw_text_at_tile(context, "Week #37", 2, 10, 15);
    EXPECT_EQ(page_copy(0), with_label);
}

TEST_F(MapRedrawTest, RestoreTileAtPointCopiesTheSquareUnderTheSprite) {
    const auto before = page_copy(0);
    // Left is 20 x 3.25 - 20 = 45 and top is 20 x 7.5 - 20 = 130; adding 19 gives 64 and 149.
    restore_tile_at_point(context, 3.25f, 7.5f);
    const Rect area = changed_area(before);
    EXPECT_EQ(area.x1, 45);
    EXPECT_EQ(area.y1, 130);
    EXPECT_EQ(area.x2, 64);
    EXPECT_EQ(area.y2, 149);
    EXPECT_TRUE(shows_background({45, 130, 64, 149}));
    EXPECT_EQ(kit_active_page(), 0);
}

TEST_F(MapRedrawTest, RestoreTileAtPointOnAWholeTileRedrawsNothingElse) {
    place_building(1, BuildingKind::House, 4, 4, 5);
    state.week = 9;
    const auto before = page_copy(0);
    // Redrawing the week label, which starts at pixel (20, 180), would stretch the changed area
    // beyond this one tile.
    restore_tile_at_point(context, 4.0f, 4.0f);  // a building tile, neither "E" nor "P"
    const Rect area = changed_area(before);
    EXPECT_EQ(area.x1, 60);
    EXPECT_EQ(area.y1, 60);
    EXPECT_EQ(area.x2, 79);
    EXPECT_EQ(area.y2, 79);
}

}  // namespace
