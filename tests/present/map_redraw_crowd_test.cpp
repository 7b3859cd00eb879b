// SPDX-License-Identifier: GPL-3.0-or-later
// The map redraw on a crowded map: of a block of buildings only those whose
// anchor lies in the range are drawn, whatever the range; overlapping large
// buildings come out in order of columns, then rows, then slots.
#include <ostream>
#include <string>

#include "colony/orders.h"
#include "present/map_redraw.h"
#include "present/map_sprites.h"
#include "tests/present/present_fixture.h"

namespace {

using namespace present_test;

// A block of Houses on every tile of columns 7..14 and rows 3..10 (clear of
// the week label), their stages (and so their sprites) changing from tile to tile.
constexpr int kBlockFirstColumn = 7;
constexpr int kBlockLastColumn = 14;
constexpr int kBlockFirstRow = 3;
constexpr int kBlockLastRow = 10;

constexpr int house_stage(int column, int row) { return (column + 2 * row) % 5 + 1; }

class CrowdedMap : public PresentTest {
protected:
    void place(int slot, BuildingKind kind, int col, int row, int stage) {
        state.buildings[static_cast<std::size_t>(slot)] = Building{
            kind, static_cast<std::int16_t>(col), static_cast<std::int16_t>(row), static_cast<std::int16_t>(stage), 4,
            0};
        mark_building_tiles(state.map_rows, kind, col, row);
    }
    void build_block() {
        // Slots run against the map's order: the last tile gets slot 1.
        int slot = (kBlockLastColumn - kBlockFirstColumn + 1) * (kBlockLastRow - kBlockFirstRow + 1);
        for (int c = kBlockFirstColumn; c <= kBlockLastColumn; ++c) {
            for (int r = kBlockFirstRow; r <= kBlockLastRow; ++r) {
                place(slot--, BuildingKind::House, c, r, house_stage(c, r));
            }
        }
    }
    // The tile shows the sprite's top-left cell over page 0's own colour.
    static bool shows(int column, int row, int sprite) {
        return shows_tile(0, 20 * column - 20, 20 * row - 20, sprite_colour(sprite), kShownColour);
    }
    static bool shows_cell(int column, int row, int sheet_x, int sheet_y) {
        return shows_tile(0, 20 * column - 20, 20 * row - 20, cell_colour(sheet_x, sheet_y), kShownColour);
    }
    static bool untouched(int column, int row) {
        return pixel(0, 20 * column - 10, 20 * row - 10) == kShownColour &&
               pixel(0, 20 * column - 20, 20 * row - 20) == kShownColour;
    }
};

struct RangeCase {
    const char* name;
    int first_column, first_row, last_column, last_row;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class RedrawRanges : public CrowdedMap, public testing::WithParamInterface<RangeCase> {};

TEST_P(RedrawRanges, OnlyTheBuildingsAnchoredInTheRangeAreDrawn) {
    const RangeCase& c = GetParam();
    build_block();
    redraw_map_objects(context, state, c.first_column, c.first_row, c.last_column, c.last_row);
    const int first_column = c.first_column == 0 ? 1 : c.first_column;
    const int first_row = c.first_row == 0 ? 1 : c.first_row;
    for (int col = kBlockFirstColumn; col <= kBlockLastColumn; ++col) {
        for (int row = kBlockFirstRow; row <= kBlockLastRow; ++row) {
            const bool inside = col >= first_column && col <= c.last_column && row >= first_row && row <= c.last_row;
            if (inside) {
                EXPECT_TRUE(shows(col, row, house_stage(col, row))) << "House at (" << col << ", " << row << ")";
            } else {
                EXPECT_TRUE(untouched(col, row)) << "House at (" << col << ", " << row << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RedrawRanges,
                         testing::Values(RangeCase{"InTheMiddle", 9, 4, 10, 7}, RangeCase{"OneColumn", 7, 3, 7, 10},
                                         RangeCase{"OneRow", 7, 8, 14, 8}, RangeCase{"OneTile", 11, 6, 11, 6},
                                         RangeCase{"AcrossTheLowerRightCorner", 13, 9, 18, 14},
                                         RangeCase{"FromZeroToTheUpperLeft", 0, 0, 8, 5},
                                         RangeCase{"ThreeByThreeAroundATile", 9, 5, 11, 7},
                                         RangeCase{"BesideTheBlock", 15, 3, 18, 10},
                                         RangeCase{"WholeMap", 1, 1, 32, 24}, RangeCase{"Empty", 10, 6, 9, 5}),
                         [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST_F(CrowdedMap, RestoringARectangleRedrawsEveryBuildingOfTheBlock) {
    build_block();
    // A panel-sized rectangle over part of the block: all of it comes back.
    restore_screen_rect(context, state, 170, 90, 210, 130);
    for (int col = kBlockFirstColumn; col <= kBlockLastColumn; ++col) {
        for (int row = kBlockFirstRow; row <= kBlockLastRow; ++row) {
            const int x = 20 * col - 20;
            const int y = 20 * row - 20;
            const bool restored = col >= 9 && col <= 12 && row >= 5 && row <= 8;
            EXPECT_TRUE(shows_tile(0, x, y, sprite_colour(house_stage(col, row)),
                                   restored ? background_colour(x, y) : kShownColour))
                << "House at (" << col << ", " << row << ")";
        }
    }
}

TEST_F(CrowdedMap, LargeBuildingsOverlapInOrderOfColumnsThenRows) {
    // A Temple anchored at (6, 5) over tiles (6..7, 5..6), in the first slot,
    // and a Plant anchored at (5, 6) over (5..6, 6): column 5 comes first,
    // so the Temple, drawn later, covers the Plant's right half.
    place(1, BuildingKind::Temple, 6, 5, 3);
    place(2, BuildingKind::Plant, 5, 6, 4);
    // In one column the lower row comes later: a Town Center at (10, 5) and
    // a Health Center at (10, 6), its lower half covered by the Health Center.
    place(3, BuildingKind::HealthCenter, 10, 6, 2);
    place(4, BuildingKind::TownCenter, 10, 5, 5);
    redraw_map_objects(context, state, 1, 1, 32, 24);

    SheetRect temple{};
    SheetRect plant{};
    ASSERT_TRUE(sprite_sheet_rect(map_sprites::building_sprite(BuildingKind::Temple, 3), temple));
    ASSERT_TRUE(sprite_sheet_rect(map_sprites::building_sprite(BuildingKind::Plant, 4), plant));
    EXPECT_TRUE(shows_cell(5, 6, plant.x1, plant.y1)) << "the Plant's left half";
    EXPECT_TRUE(shows_cell(6, 6, temple.x1, temple.y1 + 20)) << "the Temple's lower left quarter";
    EXPECT_TRUE(shows_cell(7, 6, temple.x1 + 20, temple.y1 + 20));

    SheetRect town{};
    SheetRect health{};
    ASSERT_TRUE(sprite_sheet_rect(map_sprites::building_sprite(BuildingKind::TownCenter, 5), town));
    ASSERT_TRUE(sprite_sheet_rect(map_sprites::building_sprite(BuildingKind::HealthCenter, 2), health));
    EXPECT_TRUE(shows_cell(10, 5, town.x1, town.y1));
    EXPECT_TRUE(shows_cell(11, 5, town.x1 + 20, town.y1));
    EXPECT_TRUE(shows_cell(10, 6, health.x1, health.y1)) << "the Health Center over the Town Center";
    EXPECT_TRUE(shows_cell(11, 6, health.x1 + 20, health.y1));
}

TEST_F(CrowdedMap, RecordsAnchoredOnOneTileAreDrawnInSlotOrder) {
    place(1, BuildingKind::House, 3, 3, 5);
    place(2, BuildingKind::House, 12, 12, 1);
    place(3, BuildingKind::House, 13, 12, 2);
    place(4, BuildingKind::House, 12, 12, 4);  // later: drawn over the stage-1 House
    place(5, BuildingKind::House, 12, 13, 3);
    redraw_map_objects(context, state, 1, 1, 32, 24);
    EXPECT_TRUE(shows(12, 12, 4));
    EXPECT_TRUE(shows(13, 12, 2));
    EXPECT_TRUE(shows(12, 13, 3));
    EXPECT_TRUE(shows(3, 3, 5));
}

}  // namespace
