// SPDX-License-Identifier: GPL-3.0-or-later
// Placing a building among others, the whole construction screen played
// from a script: the refusal marker passing over the neighbours' tiles
// leaves every one of them whole behind it, and a building fits a gap of
// its own size between two others and nowhere beside it.
#include "colony/orders.h"
#include "screens/screens.h"
#include "tests/screens/roster_construction_fixture.h"

namespace {

using namespace screens_test;

class CrowdedPlacement : public ScreenTest {
protected:
    void place(int slot, BuildingKind kind, int col, int row, int stage) {
        state.buildings[static_cast<std::size_t>(slot)] = Building{
            kind, static_cast<std::int16_t>(col), static_cast<std::int16_t>(row), static_cast<std::int16_t>(stage), 4,
            0};
        mark_building_tiles(state.map_rows, kind, col, row);
    }
    // The pixel in the middle of a tile.
    static int mid_x(int column) { return 20 * column - 10; }
    static int mid_y(int row) { return 20 * row - 10; }
    // The tile shows this cell of the sprite sheet (not the clean land).
    static bool shows_cell(int column, int row, int sheet_x, int sheet_y) {
        const int colour = cell_colour(sheet_x, sheet_y);
        const int x = 20 * column - 20;
        const int y = 20 * row - 20;
        return pixel(0, x, y) == colour && pixel(0, x + 19, y + 19) == colour && pixel(0, x + 10, y + 10) == colour;
    }

    ScreenContext context = screen();
};

TEST_F(CrowdedPlacement, TheMarkerLeavesEveryNeighbourWholeBehindIt) {
    // Under construction, so on the shown page only: what the marker covers
    // must be drawn again, not copied from the clean land.
    place(2, BuildingKind::Temple, 9, 9, 2);       // tiles (9..10, 9..10)
    place(3, BuildingKind::Plant, 9, 12, 3);       // tiles (9..10, 12)
    place(4, BuildingKind::House, 12, 12, 4);      // tile (12, 12)
    place(5, BuildingKind::TownCenter, 12, 9, 1);  // tiles (12..13, 9..10)
    state.map_rows.set(14, 12, 'G');
    state.trees[3] = FruitTree{TreeKind::Apricot, 14, 12, 5, 0, 2};
    // A Fountain ordered, its refusal marker moved over the lower-right
    // quarter of the Temple, the Plant's right half, the House, the Town
    // Center's lower-left quarter and the tree, then onto open land, and the
    // order abandoned.
    double t = backend.now();
    backend.key(t += 0.1, kKeyEnter);
    for (const auto& [c, r] : {std::pair{10, 10}, {10, 12}, {12, 12}, {12, 10}, {14, 12}, {20, 20}}) {
        backend.move_mouse(t += 0.2, mid_x(c), mid_y(r));
    }
    backend.click(t += 0.2, mid_x(20), mid_y(20), 1);
    construction_screen(context);

    SheetRect temple{};
    SheetRect plant{};
    SheetRect house{};
    SheetRect town{};
    SheetRect tree{};
    ASSERT_TRUE(sprite_sheet_rect(27, temple));
    ASSERT_TRUE(sprite_sheet_rect(8, plant));
    ASSERT_TRUE(sprite_sheet_rect(4, house));
    ASSERT_TRUE(sprite_sheet_rect(21, town));
    ASSERT_TRUE(sprite_sheet_rect(38, tree));
    for (int dc = 0; dc < 2; ++dc) {
        for (int dr = 0; dr < 2; ++dr) {
            EXPECT_TRUE(shows_cell(9 + dc, 9 + dr, temple.x1 + 20 * dc, temple.y1 + 20 * dr))
                << "Temple quarter +" << dc << " +" << dr;
            EXPECT_TRUE(shows_cell(12 + dc, 9 + dr, town.x1 + 20 * dc, town.y1 + 20 * dr))
                << "Town Center quarter +" << dc << " +" << dr;
        }
        EXPECT_TRUE(shows_cell(9 + dc, 12, plant.x1 + 20 * dc, plant.y1)) << "Plant half +" << dc;
    }
    EXPECT_TRUE(shows_cell(12, 12, house.x1, house.y1));
    EXPECT_TRUE(shows_cell(14, 12, tree.x1, tree.y1));
    EXPECT_TRUE(shows_background({380, 380, 399, 399})) << "the open land where the order was abandoned";
    EXPECT_EQ(state.buildings[6].stage, 0) << "nothing built";
}

TEST_F(CrowdedPlacement, APlantFitsTheGapOfItsSizeBetweenTwoHouses) {
    place(2, BuildingKind::House, 15, 5, 5);
    place(3, BuildingKind::House, 18, 5, 5);  // open land (16..17, 5) between them
    place(4, BuildingKind::House, 16, 6, 5);  // and a House below the gap's left tile
    state.rocks = 10000;
    state.wood = 10000;
    double t = backend.now();
    for (int n = 0; n < 4; ++n) backend.key(t += 0.1, kKeyDown);
    backend.key(t += 0.1, kKeyEnter);
    // Left clicks where the Plant's second tile would stand on a House, then in the gap.
    for (const auto& [c, r] : {std::pair{17, 5}, {14, 5}, {16, 6}, {16, 5}}) {
        backend.move_mouse(t += 0.2, mid_x(c), mid_y(r));
        backend.click(t += 0.2, mid_x(c), mid_y(r));
    }
    construction_screen(context);

    EXPECT_EQ(state.buildings[5], (Building{BuildingKind::Plant, 16, 5, 1, 4, 0}));
    EXPECT_EQ(state.map_rows.at(15, 5), '3');
    EXPECT_EQ(state.map_rows.at(16, 5), '5');
    EXPECT_EQ(state.map_rows.at(17, 5), '5');
    EXPECT_EQ(state.map_rows.at(18, 5), '3');
    EXPECT_EQ(state.map_rows.at(16, 6), '3');
    EXPECT_EQ(state.map_rows.at(14, 5), 'E');
    EXPECT_EQ(state.rocks, 10000 - 3500);
    for (int slot = 2; slot <= 4; ++slot) EXPECT_EQ(state.buildings[slot].kind, BuildingKind::House) << slot;
}

}  // namespace
