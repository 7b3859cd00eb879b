// SPDX-License-Identifier: GPL-3.0-or-later
// What the weekly turn draws: the week label, construction stages, trees and
// the year panel with its wait.
#include "present/game_turn_view.h"

#include "present/map_redraw.h"
#include "present/panels.h"
#include "present/text.h"
#include "present/year_panel.h"
#include "tests/present/present_fixture.h"

namespace {

using namespace present_test;

// The tests change the game state, call the view as the weekly turn would, and compare the two
// pages. Page 0 is the one shown and page 1 holds the clean background; before drawing, a test
// often paints the spot on page 0 in colour 44, so anything left of the old picture is noticed.
// Unfinished buildings and trees must leave page 1 alone, while a completed building goes on both.
// The year report blocks until a key or click ends it, so its input is queued beforehand with
// times on the backend's clock.
class TurnViewTest : public PresentTest {
protected:
    void SetUp() override {
        PresentTest::SetUp();
        // The pointer is on from the start, so the later visibility checks prove that drawing
        // leaves it on.
        kit_mouse_show();
    }
    GameTurnView view{context};
};

TEST_F(TurnViewTest, WeekLabelReplacesTheOldOne) {
    // The box covers x 20 to 99 and y 180 to 199, which is four 20-pixel tiles in one row.
    kit_fill_box(kModeSet, 44, 20, 180, 99, 199);  // the old label's tiles
    state.week = 1;
    view.week_changed(state);
    // Tiles (2..5, 10) were restored, then the label drawn over them.
    EXPECT_EQ(pixel(0, 99, 199), pixel(1, 99, 199));
    EXPECT_EQ(pixel(0, 20, 199), pixel(1, 20, 199));
    // The first pixel to the right of the four tiles must keep the page's colour.
    EXPECT_EQ(pixel(0, 100, 199), kShownColour);
    int label_pixels = 0;
    for (int y = 180; y < 196; ++y) {
        // Places where the clean background is colour 15 are not counted, so the picture beneath
        // cannot pass for lettering.
        for (int x = 20; x < 100; ++x) label_pixels += pixel(0, x, y) == kWeekLabelColour && pixel(1, x, y) != 15;
    }
    EXPECT_GT(label_pixels, 10);
    EXPECT_TRUE(kit_mouse_visible());
}

TEST_F(TurnViewTest, BuildingStageGoesOnTheShownPageOnly) {
    // Tile (6, 6) starts at 20 * 6 - 20 = 100 both ways, and the 3 after the position is the
    // stage.
    state.buildings[2] = Building{BuildingKind::Temple, 6, 6, 3, 4, 0};
    kit_fill_box(kModeSet, 44, 100, 100, 139, 139);  // an older stage under it
    view.building_advanced(state, 2);
    // The last argument is the colour expected where the sprite lets the page through: the clean
    // background, not the older 44.
    EXPECT_TRUE(shows_tile(0, 100, 100, sprite_colour(28), background_colour(100, 100)));
    EXPECT_EQ(pixel(1, 110, 110), background_colour(110, 110));
    // Finding page 0 active again matters because later drawing goes to whichever page is active.
    EXPECT_EQ(kit_active_page(), 0);
    EXPECT_TRUE(kit_mouse_visible());
}

TEST_F(TurnViewTest, CompleteBuildingBecomesBackground) {
    // Stage 5 is the complete one, so unlike the stage 3 temple this house must reach page 1 as
    // well.
    state.buildings[2] = Building{BuildingKind::House, 6, 6, 5, 4, 0};
    view.building_advanced(state, 2);
    EXPECT_TRUE(shows_tile(0, 100, 100, sprite_colour(5), background_colour(100, 100)));
    EXPECT_TRUE(shows_tile(1, 100, 100, sprite_colour(5), background_colour(100, 100)));
    EXPECT_EQ(kit_active_page(), 0);
}

// Top-left pixel of tile (column, row).
constexpr int tile_x(int column) { return 20 * column - 20; }
// Tiles count from 1: tile 1 starts at pixel 0 and tile 6 at pixel 100.
constexpr int tile_y(int row) { return 20 * row - 20; }

TEST_F(TurnViewTest, ALargeBuildingsStepRedrawsEveryTileOfItsFootprint) {
    struct Case {
        const char* what;
        BuildingKind kind;
        int sprite;  // for stage 2
        int columns, rows;
    };
    // Both cases use the same place and slot, so the box is filled anew each time and the first
    // building's picture cannot satisfy the second's checks.
    for (const Case c : {Case{"Child Center, 2 x 2", BuildingKind::ChildCenter, 17, 2, 2},
                         Case{"Plant, 2 x 1", BuildingKind::Plant, 7, 2, 1}}) {
        SCOPED_TRACE(c.what);
        // The old stage's picture, and a ring of tiles around it, in colour 44.
        kit_fill_box(kModeSet, 44, tile_x(5), tile_y(5), tile_x(9) - 1, tile_y(9) - 1);
        // Stage 2 is not complete, so the copy of page 1 taken next must still match at the end of
        // the round.
        state.buildings[2] = Building{c.kind, 6, 6, 2, 4, 0};
        const auto background = page_copy(1);
        view.building_advanced(state, 2);
        SheetRect rect{};
        // Gives the sprite's place on the sheet. The tile one right and one down in a 2 x 2
        // building is compared with the cell 20 pixels right and 20 down from there.
        ASSERT_TRUE(sprite_sheet_rect(c.sprite, rect));
        for (int dc = 0; dc < c.columns; ++dc) {
            for (int dr = 0; dr < c.rows; ++dr) {
                SCOPED_TRACE(::testing::Message() << "tile +" << dc << " +" << dr);
                const int x = tile_x(6 + dc), y = tile_y(6 + dr);
                // The sheet cell of this quarter, with the clean background
                // (not the old stage) through its colour-15 square.
                EXPECT_TRUE(
                    shows_tile(0, x, y, cell_colour(rect.x1 + 20 * dc, rect.y1 + 20 * dr), background_colour(x, y)));
            }
        }
        // Outside the footprint nothing was touched.
        EXPECT_EQ(pixel(0, tile_x(6 + c.columns) + 2, tile_y(6) + 2), 44);
        // The tile just below the footprint. For the 2 x 1 plant that is row 7, which a redraw of
        // a fixed 2 x 2 block would have painted over.
        EXPECT_EQ(pixel(0, tile_x(6) + 2, tile_y(6 + c.rows) + 2), 44);
        EXPECT_EQ(pixel(0, tile_x(5) + 2, tile_y(6) + 2), 44);
        EXPECT_TRUE(page_copy(1) == background);  // not complete: the clean background keeps its picture
    }
}

TEST_F(TurnViewTest, ACompletedLargeBuildingIsOnTheCleanBackgroundToo) {
    state.buildings[2] = Building{BuildingKind::TownCenter, 6, 6, 5, 4, 0};
    view.building_advanced(state, 2);
    SheetRect rect{};
    ASSERT_TRUE(sprite_sheet_rect(25, rect));
    // Each of the four tiles is compared on both pages, since a completed building must survive a
    // later restore from page 1.
    for (int page : {0, 1}) {
        for (int dc = 0; dc < 2; ++dc) {
            for (int dr = 0; dr < 2; ++dr) {
                SCOPED_TRACE(::testing::Message() << "page " << page << ", tile +" << dc << " +" << dr);
                const int x = tile_x(6 + dc), y = tile_y(6 + dr);
                EXPECT_TRUE(
                    shows_tile(page, x, y, cell_colour(rect.x1 + 20 * dc, rect.y1 + 20 * dr), background_colour(x, y)));
            }
        }
    }
    EXPECT_EQ(kit_active_page(), 0);
}

TEST_F(TurnViewTest, TreesAreDrawnOnTheShownPageOnly) {
    const auto background = page_copy(1);
    // Column 3 and row 16 put the tree at pixel (40, 300), and the 1 after them is its stage.
    state.trees[5] = FruitTree{TreeKind::Apple, 3, 16, 1, 85, 0};
    view.tree_planted(state, 5);
    // The tree goes through all its stages, because even the last one, unlike a finished building,
    // must not reach page 1.
    for (const std::int16_t stage : {2, 3, 4, 5}) {
        state.trees[5].stage = stage;
        view.tree_grown(state, 5);
    }
    EXPECT_TRUE(shows_tile(0, 40, 300, sprite_colour(36), background_colour(40, 300)));
    EXPECT_TRUE(page_copy(1) == background);
}

TEST_F(TurnViewTest, PlantedAndGrownTrees) {
    state.trees[5] = FruitTree{TreeKind::Plum, 3, 16, 1, 85, 0};
    view.tree_planted(state, 5);
    // Planting draws over the page as it is, so colour 1 still shows through the sprite. Growing,
    // checked below, puts the clean background there first.
    EXPECT_TRUE(shows_tile(0, 40, 300, sprite_colour(31), kShownColour));
    EXPECT_EQ(pixel(1, 50, 310), background_colour(50, 310));

    state.trees[5].stage = 3;
    view.tree_grown(state, 5);
    EXPECT_TRUE(shows_tile(0, 40, 300, sprite_colour(33), background_colour(40, 300)));

    state.trees[5].stage = 5;
    view.tree_grown(state, 5);
    EXPECT_TRUE(shows_tile(0, 40, 300, sprite_colour(37), background_colour(40, 300)));
    EXPECT_TRUE(kit_mouse_visible());
}

TEST_F(TurnViewTest, SlotsOutsideTheListsDrawNothing) {
    const auto before = page_copy(0);
    // These numbers lie just outside the lists, 0 and 241 for buildings, 38 and -1 for trees, and
    // each call must leave page 0 untouched.
    view.building_advanced(state, 0);
    view.building_advanced(state, 241);
    view.tree_planted(state, 38);
    view.tree_grown(state, -1);
    EXPECT_EQ(page_copy(0), before);
}

class YearPanelTest : public TurnViewTest {
protected:
    // Returns only when the wait is over, so input and the watched pixel must be set up before the
    // call.
    void report(int births, int deaths) { view.year_report(state, births, deaths); }
    // Page 0 as the panel should look over a page of colour 1.
    std::vector<std::uint8_t> expected_panel(int births, int deaths) {
        const auto saved = page_copy(0);
        kit_fill_box(kModeSet, kShownColour, 0, 0, 639, 479);
        draw_bevel_panel(context, 180, 220, 459, 339);
        put_ok_button(context, 280, 300);
        const auto lines = year_panel_lines(state.women_count, state.year, births, deaths);
        // The first line stands on tile row 13, which starts at y 240, 20 pixels below the panel's
        // top edge.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            draw_text_at_tile(context, lines[i].text, lines[i].column, 13 + static_cast<int>(i), lines[i].colour);
        }
        auto panel = page_copy(0);
        kit_fill_box(kModeSet, kShownColour, 0, 0, 639, 479);
        EXPECT_EQ(page_copy(0), saved);  // tests start from a page of colour 1
        return panel;
    }
};

TEST_F(YearPanelTest, AnyKeyEndsTheWaitAndTheScreenIsRestored) {
    state.women_count = 25;
    state.year = 3;
    backend.key(2.0, "x");
    report(0, 3);
    EXPECT_GT(backend.now(), 2.0 - kTick);
    // The panel's area is filled again from the clean page 1, not with the colour 1 that was there
    // before.
    EXPECT_TRUE(shows_background({180, 220, 459, 339}));
    EXPECT_TRUE(kit_mouse_visible());
}

TEST_F(YearPanelTest, PanelShowsItsLinesAndTheOkFace) {
    state.women_count = 25;
    state.year = 3;
    // Both buttons on OK: ignored; the release is noted while the panel is up.
    backend.press_mouse(1.0, 300, 310, 0);
    backend.press_mouse(1.0, 300, 310, 1);
    backend.release_mouse(1.5, 300, 310, 1);
    backend.release_mouse(1.5, 300, 310, 0);
    backend.key(3.0, kKeyEnter);
    snapshotter.watch(300, 310);
    report(0, 3);
    EXPECT_GT(backend.now(), 3.0 - kTick);  // the two-button click did not end it
    ASSERT_FALSE(snapshotter.seen_at_release().empty());
    EXPECT_EQ(snapshotter.seen_at_release()[0], face_colour(SheetRegion::OkFace));
}

TEST_F(YearPanelTest, LeftClickOnOkPressesTheButtonAndEndsTheWait) {
    state.women_count = 25;
    // The button goes down at 1.0 and up 0.5 later, so the wait may not end before 1.5.
    backend.click(1.0, 360, 327, 0, 0.5);  // the click area reaches x 360
    snapshotter.watch(300, 310);
    report(2, 1);
    EXPECT_GT(backend.now(), 1.5 - kTick);
    ASSERT_EQ(snapshotter.seen_at_release().size(), 1u);
    // The watched pixel, seen at the release, must belong to the pressed face, so the button was
    // redrawn while held.
    EXPECT_EQ(snapshotter.seen_at_release()[0], face_colour(SheetRegion::WidePressed));
    EXPECT_TRUE(shows_background({180, 220, 459, 339}));
}

TEST_F(YearPanelTest, ClicksBesideOkAreIgnored) {
    state.women_count = 25;
    // The clickable area is x 280 to 360 and y 300 to 327; these four clicks each miss one side by
    // a single pixel. Had any of them counted, the clock would have stopped before the key at 4.0.
    backend.click(1.0, 361, 310);
    backend.click(1.5, 300, 328);
    backend.click(2.0, 279, 310);
    backend.click(2.5, 300, 299);
    backend.click(3.0, 300, 310, 1);  // right button
    backend.key(4.0, "q");
    report(0, 0);
    EXPECT_GT(backend.now(), 4.0 - kTick);
}

TEST_F(YearPanelTest, DrawsThePanelOfItsPopulation) {
    for (int women : {25, 499, 0, 500}) {
        SCOPED_TRACE(women);
        // The previous round left clean background where the panel stood, and expected_panel needs
        // a page wholly of colour 1.
        kit_fill_box(kModeSet, kShownColour, 0, 0, 639, 479);
        state.women_count = static_cast<std::int16_t>(women);
        state.year = 7;
        const auto expected = expected_panel(4, 2);
        const std::size_t before = snapshotter.snapshots().size();
        // The clock runs on from round to round, so the key is timed from now rather than at a
        // fixed moment.
        backend.key(backend.now() + 0.5, "k");
        report(4, 2);
        ASSERT_EQ(snapshotter.snapshots().size(), before + 1);
        EXPECT_TRUE(snapshotter.snapshots().back().page == expected);
    }
}

}  // namespace
