// SPDX-License-Identifier: GPL-3.0-or-later
// The map inspection: what the panel says about landmarks, buildings found
// by their footprint, fruit trees and the first birth; how it closes.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "colony/stages.h"
#include "present/map_redraw.h"
#include "screens/screens.h"
#include "screens/tile_info_texts.h"
#include "tests/screens/info_screens_fixture.h"

namespace {

using namespace info_screens_test;
using namespace inspection_layout;

// Opens the map's information panel on a small test village and checks what it draws and what
// closes it. The panel calls return only once the panel has closed, so a test first queues its key
// or click on the backend's virtual clock and then makes the call. The tile tests hand the page
// captured at that key to expect_panel(), which compares it with the text, sprite and blank space
// listed for the case. The closing tests judge by the clock and by the events left in the queue.
struct Line {
    const char* text;
    int column;
    int row;
    int colour;
};

class Inspection : public InfoScreenTest {
protected:
    Inspection() : InfoScreenTest("inspection") {}

    void SetUp() override {
        InfoScreenTest::SetUp();
        // A skip in the base SetUp() only leaves that function, so this one has to stop by itself
        // before it builds on a game that may not be ready.
        if (IsSkipped()) return;
        build_village(game.state);
        // A slot with no tree in it that names the tree letter's tile.
        game.state.trees[7] = FruitTree{TreeKind::None, 24, 5, 3, 0, 2};
        // The village went straight into the state, so the whole page is drawn again from it. The
        // last two arguments name the corner pixel itself, hence the minus one.
        restore_screen_rect(game.draw, game.state, 0, 0, kScreenWidth - 1, kScreenHeight - 1);
    }

    // Opens the panel for the tile and closes it with a key.
    const Page& inspect(int column, int row, const char* shot = nullptr) {
        if (shot != nullptr) {
            backend.move_mouse(soon(0.0), 430, 330);
            watcher.shoot_at_next_key(screenshot(shot));
        }
        // Without this key nothing in the queue would close the panel, and there would be no
        // capture to return below.
        backend.key(soon(0.5), "x");
        ScreenContext context = game.screen_context();
        // The table's tile (-1, -1) stands for the first-birth announcement.
        if (column == -1 && row == -1) {
            announce_first_birth(context);
        } else {
            inspect_map_tile(context, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
        }
        // By now the panel is gone from the page, so the checks need the capture made at the key
        // press.
        return seen_at_last_key();
    }

    // The panel shows exactly these lines (in the panel's text area every
    // other pixel is the face colour) and the OK face.
    static void expect_panel(const Page& seen, const std::vector<Line>& lines, int icon_sprite) {
        // Works by subtraction: each expected text and icon is checked on the real page, then
        // painted over with the face colour in this copy. Whatever still has another colour at the
        // end is something the panel should not have drawn.
        Page expected_blank = seen;
        for (const Line& line : lines) {
            EXPECT_TRUE(shows_text_at_tile(seen, line.text, line.column, line.row, line.colour));
            const int x = tile_grid::tile_left(line.column);
            const int y = tile_grid::tile_top(line.row);
            // Both loops include their end value, so a line clears 15 rows and one column more
            // than 8 pixels a character: "Plant" clears 41 columns, 0 to 40.
            for (int j = 0; j <= 14; ++j) {
                for (int i = 0; i <= 8 * static_cast<int>(std::string(line.text).size()); ++i) {
                    expected_blank[static_cast<std::size_t>(y + j) * kScreenWidth + static_cast<std::size_t>(x + i)] =
                        panel_colour::kFace;
                }
            }
        }
        SheetRect icon{};
        // Sprite 0 means that no icon is expected; nothing is painted over then, so a stray
        // drawing in the blank area makes the test fail.
        if (icon_sprite != 0 && sprite_sheet_rect(icon_sprite, icon)) {
            EXPECT_TRUE(shows_sprite(seen, icon_sprite, kIconColumn, kIconRow));
            for (int j = 0; j < icon.height(); ++j) {
                for (int i = 0; i < icon.width(); ++i) {
                    const int x = tile_grid::tile_left(kIconColumn) + i;
                    const int y = tile_grid::tile_top(kIconRow) + j;
                    expected_blank[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)] =
                        panel_colour::kFace;
                }
            }
        }
        // Nothing else between the bevels above the OK face.
        EXPECT_TRUE(only_colour(expected_blank, 184, 224, 455, 299, panel_colour::kFace));
        // Needs a check of its own because the blank area ends at row 299, above the OK face.
        EXPECT_TRUE(shows_sheet_block(seen, sheet_region(SheetRegion::OkFace), kOkX, kOkY));
    }
};

// One inspected tile and its expected panel. A null `screenshot` takes no picture, and empty
// `lines` demand a panel without any text, which is not the same as the "Nothing is here!" panel.
struct TileCase {
    const char* name;
    int column;
    int row;
    int icon_sprite;
    std::vector<Line> lines;
    const char* screenshot;
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// TileCase; otherwise failures show the raw bytes of the struct.
void PrintTo(const TileCase& c, std::ostream* out) { *out << c.name; }

class InspectedTiles : public Inspection, public testing::WithParamInterface<TileCase> {};

TEST_P(InspectedTiles, PanelDescribesWhatStandsThere) {
    const TileCase& c = GetParam();
    const Page& seen = inspect(c.column, c.row, c.screenshot);
    expect_panel(seen, c.lines, c.icon_sprite);
    // Asked after the panel has closed: the pointer must be showing again by then.
    EXPECT_TRUE(kit_mouse_visible());
}

const std::vector<Line> kNothing = {{"Nothing is here!", 11, 13, 15}};
// Shared by both tiles of the plant, as kTempleLines is by all four of the temple: any tile of a
// footprint must give the same panel.
const std::vector<Line> kPlantLines = {{"Plant", 14, 13, 9}, {"Under Construction", 14, 14, 15}};
const std::vector<Line> kTempleLines = {{"Temple", 14, 13, 9}, {"Under Construction", 14, 14, 15}};

// The plant covers columns 16 and 17 of row 6, right beside the house at 15, so an error of one
// column in the footprint search shows up as the wrong building. The temple is tried on all four
// tiles, columns 20 to 21 and rows 6 to 7. Tile (24, 5) is the one named by the treeless slot from
// SetUp(), so matching a slot by position alone would wrongly report a tree. The case names become
// test names and must stay unique, with no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Tiles, InspectedTiles,
    testing::Values(TileCase{"OpenLand", 14, 5, 0, kNothing, nullptr},
                    TileCase{"MainMenu",
                             2,
                             2,
                             0,
                             {{"This is the Main Menu.  From", 11, 13, 15},
                              {"here you may access the", 11, 14, 15},
                              {"various functions of the game.", 11, 15, 15}},
                             "inspection-landmark.png"},
                    TileCase{"House",
                             15,
                             6,
                             5,
                             {{"House", 14, 13, 9}, {"Complete", 14, 14, 15}, {"Occupants : 3", 14, 15, 15}},
                             "inspection-house.png"},
                    TileCase{"PlantLeftTileBesideAHouse", 16, 6, 10, kPlantLines, nullptr},
                    TileCase{"PlantRightTile", 17, 6, 10, kPlantLines, nullptr},
                    TileCase{"TempleTopLeft", 20, 6, 30, kTempleLines, nullptr},
                    TileCase{"TempleTopRight", 21, 6, 30, kTempleLines, nullptr},
                    TileCase{"TempleBottomLeft", 20, 7, 30, kTempleLines, nullptr},
                    TileCase{"TempleBottomRight", 21, 7, 30, kTempleLines, nullptr},
                    TileCase{"FountainWithoutCats",
                             15,
                             9,
                             39,
                             {{"Fountain", 14, 13, 9}, {"Complete", 14, 14, 15}, {"Cats : 0", 14, 15, 15}},
                             nullptr},
                    TileCase{"WellHasNoThirdLine", 17, 9, 77, {{"Well", 14, 13, 9}, {"Complete", 14, 14, 15}}, nullptr},
                    TileCase{"TownCenter", 23, 9, 25, {{"Town Center", 14, 13, 9}, {"Complete", 14, 14, 15}}, nullptr},
                    TileCase{"FullGrownAppleTree",
                             19,
                             9,
                             36,
                             {{"Apple Tree", 13, 13, 9}, {"Full Grown", 13, 14, 15}, {"Birds : 4", 13, 15, 15}},
                             "inspection-fruit-tree.png"},
                    TileCase{"YoungPlumTree",
                             14,
                             8,
                             37,
                             {{"Plum Tree", 13, 13, 9}, {"Growing", 13, 14, 15}, {"Birds : 0", 13, 15, 15}},
                             nullptr},
                    TileCase{"HouseDigitWithoutHouse", 24, 4, 0, kNothing, nullptr},
                    TileCase{"TreeLetterWithoutTree", 24, 5, 0, kNothing, nullptr},
                    TileCase{"DigitOfNoKind", 24, 6, 0, kNothing, nullptr},
                    TileCase{"OffTheMap", 40, 30, 0, {}, nullptr},
                    TileCase{"FirstBirth",
                             -1,
                             -1,
                             0,
                             {{"Amazing!  There has been", 11, 13, 15}, {"a virgin birth!", 11, 14, 15}},
                             "first-birth.png"}),
    [](const testing::TestParamInfo<TileCase>& info) { return std::string(info.param.name); });

// The island's own landmarks, each at the first tile of its letter.
class LetterTiles : public Inspection {};

TEST_F(LetterTiles, LandmarksOfTheIsland) {
    struct Mark {
        char letter;
        std::vector<Line> lines;
    };
    const std::vector<Mark> marks = {
        {'P', kNothing},
        {'S',
         {{"This cliff makes Ostmere", 11, 13, 15},
          {"inaccessible to the natives", 11, 14, 15},
          {"below, and to explorers.", 11, 15, 15}}},
        {'C', {{"This ancient castle", 11, 13, 15}, {"was here before the", 11, 14, 15}, {"separation.", 11, 15, 15}}},
        {'T',
         {{"The forest, rich in", 11, 13, 15}, {"resources and crucial", 11, 14, 15}, {"for survival.", 11, 15, 15}}},
        {'U',
         {{"The Tree of Unity is so", 11, 13, 15},
          {"majestic and beautiful it is", 11, 14, 15},
          {"left standing without purpose.", 11, 15, 15}}},
        {'F', {}},  // forest ground has nothing to tell: only the OK face
    };
    for (const Mark& mark : marks) {
        // Map columns count from 1, so 0 can stand for "not found yet". Both loop conditions test
        // it, which ends the search at the first match, row by row from the top.
        int column = 0;
        int row = 0;
        for (int r = 1; r <= kMapRows && column == 0; ++r) {
            for (int c = 1; c <= kMapColumns && column == 0; ++c) {
                if (game.state.map_rows.at(c, r) == mark.letter) {
                    column = c;
                    row = r;
                }
            }
        }
        ASSERT_NE(column, 0) << "the island has no " << mark.letter;
        // expect_panel() fails at its own lines, the same for every mark; the trace adds which
        // letter was being inspected.
        SCOPED_TRACE(std::string("letter ") + mark.letter);
        expect_panel(inspect(column, row), mark.lines, 0);
    }
}

TEST_F(Inspection, PanelIsRestoredAndNothingChanged) {
    const Page before = copy_page(0);
    // A copy, so that the comparison below catches any change the inspection makes to the colony,
    // not only to the page.
    const ColonyState state_before = game.state;
    inspect(15, 6);
    EXPECT_EQ(copy_page(0), before);
    EXPECT_EQ(game.state, state_before);
}

// One click at pixel (x, y), with button 0 for left and 1 for right; `closes` tells whether that
// click alone must end the panel.
struct CloseCase {
    int x;
    int y;
    int button;
    bool closes;
};

// A readable case name (the same in every build, unlike the raw bytes).
void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << (c.button == 0 ? "left" : "right") << " click at " << c.x << "," << c.y
         << (c.closes ? " closes" : " stays");
}

class InspectionClosing : public Inspection, public testing::WithParamInterface<CloseCase> {};

TEST_P(InspectionClosing, OnlyTheOkAreaOrAKeyCloses) {
    const CloseCase& c = GetParam();
    // The key comes 1.5 seconds after the click and serves as a fallback: it ends the panel when
    // the click does not, so a case that stays open still finishes.
    const double key_at = soon(2.0);
    backend.click(soon(0.5), c.x, c.y, c.button);
    backend.key(key_at, "k");
    ScreenContext context = game.screen_context();
    announce_first_birth(context);
    if (c.closes) {
        EXPECT_LT(backend.now(), key_at);
        // The one event left is the unused key, which proves that the click closed the panel.
        EXPECT_EQ(backend.pending_events(), 1u);
    } else {
        // The panel lasted until the key and used it up. The small tolerance allows for rounding
        // in the clock's floating-point sums.
        EXPECT_GE(backend.now(), key_at - 1e-9);
        EXPECT_EQ(backend.pending_events(), 0u);
    }
}

// The OK area runs from x 280 to 360 and y 300 to 327, edges included. The first two cases are
// opposite edges that must close; the next four lie one pixel outside each side. Then come a right
// click inside the area and a left click far from it.
INSTANTIATE_TEST_SUITE_P(Clicks, InspectionClosing,
                         testing::Values(CloseCase{280, 300, 0, true}, CloseCase{360, 327, 0, true},
                                         CloseCase{279, 310, 0, false}, CloseCase{361, 310, 0, false},
                                         CloseCase{320, 299, 0, false}, CloseCase{320, 328, 0, false},
                                         CloseCase{320, 310, 1, false}, CloseCase{100, 400, 0, false}));

}  // namespace
