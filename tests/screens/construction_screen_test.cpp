// SPDX-License-Identifier: GPL-3.0-or-later
// The construction screen driven as a player does: the menu, its keys and
// clicks, and the placement that follows the pointer and builds.
#include <charconv>
#include <string>

#include "screens/construction_menu.h"
#include "screens/construction_placement.h"
#include "screens/construction_table.h"
#include "screens/screens.h"
#include "tests/screens/roster_construction_fixture.h"

namespace {

using namespace screens_test;
using construction::kind_entry;
using construction::kKinds;
using construction::Tile;

// The outline of the selected item. The other items' outlines have the panel's own colour,
// kPanelFace, so moving the frame means repainting the old outline as well as drawing the new one.
constexpr int kFrame = 0;
constexpr int kPanelFace = 87;

// The menu text at a tile, as a rectangle of its glyphs (8x14 a character).
Rect text_rect(Tile at, std::string_view text) {
    // Tiles count from 1 and are 20 pixels square, so tile (11, 12) starts at pixel (200, 220).
    // The right and bottom edges are part of the rectangle.
    const int x = 20 * at.column - 20;
    const int y = 20 * at.row - 20;
    return {x, y, x + 8 * static_cast<int>(text.size()) - 1, y + 13};
}

// Blanks are stripped first because std::from_chars does not skip them; it then stops at the first
// character that is no digit, so "  500 Rocks" gives 500.
int parse_price(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // Stays -1 when the text holds no number, which cannot be mistaken for a price of 0.
    int value = -1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Drives the menu at two levels: pass, press and click make a single menu pass on a menu the test
// has opened, while run_screen plays a timed script against the whole screen, placement included.
class ConstructionTest : public ScreenTest {
protected:
    // One menu pass on what the kit reads now.
    MenuPass pass() {
        // Key and mouse are both read before the menu sees either, so a key and a click that are
        // waiting together arrive in the same pass.
        const std::string key = kit_read_key();
        last_mouse = kit_mouse_status();
        return construction_menu_pass(context, menu, key, last_mouse);
    }
    MenuPass press(std::string_view key) {
        backend.key_now(key);
        return pass();
    }
    MenuPass click(int x, int y) {
        backend.click(backend.now(), x, y);
        return pass();
    }
    // The outline of item n on page 0 in the colour, at its four corners.
    static bool frame_in(int item, int colour) {
        // The fifth sample, halfway along the bottom edge, tells a drawn outline from four
        // coloured corners.
        const ClickArea f = construction::frame_area(kind_entry(item));
        return pixel(0, f.x1, f.y1) == colour && pixel(0, f.x2, f.y1) == colour && pixel(0, f.x1, f.y2) == colour &&
               pixel(0, f.x2, f.y2) == colour && pixel(0, (f.x1 + f.x2) / 2, f.y2) == colour;
    }

    // The whole screen on a script: `keys` at one tenth of a second apart
    // from now, then a click at the pixel (right button for 1). Should the
    // screen still be open after that, Escape and a right click end it.
    void run_screen(std::initializer_list<std::string_view> keys, int x, int y, int button = 0) {
        // Event times build on one running t. With two keys they fall at 0.1 and 0.2 s, the move
        // at 0.3, the click at 0.4, Escape at 1.4 and the right click at 1.5. Both endings are
        // needed: Escape closes the menu, but a placement leaves keys unread and gives up on a
        // right click.
        double t = backend.now();
        for (std::string_view key : keys) backend.key(t += 0.1, key);
        backend.move_mouse(t += 0.1, x, y);
        backend.click(t += 0.1, x, y, button);
        backend.key(t += 1.0, kKeyEscape);
        backend.click(t += 0.1, x, y, 1);
        construction_screen(context);
        // What is left of the script is taken in and dropped.
        backend.advance(2.0);
        // The 2 s advance outlasts the 1.1 s tail of the script. Without the two reads here, the
        // unused Escape or right click would reach the test's next run_screen.
        kit_mouse_status();
        kit_flush_keys();
    }
    // The map as the game shows it, the week label aside.
    static bool map_is_clean() { return shows_background({0, 200, 639, 479}) && shows_background({100, 0, 639, 199}); }

    ScreenContext context = screen();
    ConstructionMenu menu;
    KitMouse last_mouse;
};

// 500 rocks pay for the Fountain, and 99 wood is one short of the Well, so exactly one kind may
// show the payable colour.
TEST_F(ConstructionTest, TheMenuShowsEveryKindWithItsPriceInTheColourOfTheStocks) {
    state.rocks = 500;
    state.wood = 99;
    open_construction_menu(context, menu);
    EXPECT_EQ(pixel(0, 121, 200), 88) << "the panel's left bevel";
    EXPECT_EQ(pixel(0, 300, 100), kPanelFace);
    EXPECT_EQ(pixel(0, 235, 362), kOkColour);
    EXPECT_EQ(pixel(0, 335, 362), kCancelColour);
    for (const construction::KindEntry& k : kKinds) {
        const bool payable = k.kind == BuildingKind::Fountain;  // only rocks count for it
        const int colour = payable ? 10 : 2;
        for (const auto& [tile, text] : {std::pair{construction::rocks_tile(k), k.rocks_text},
                                         std::pair{construction::wood_tile(k), k.wood_text}}) {
            // Enough pixels of the expected colour and none of the other, so a price drawn in two
            // colours fails as well.
            EXPECT_GT(count_colour(text_rect(tile, text), colour), 10) << k.name_text;
            EXPECT_EQ(count_colour(text_rect(tile, text), payable ? 2 : 10), 0) << k.name_text;
        }
        EXPECT_GT(count_colour(text_rect(construction::name_tile(k), k.name_text), 4), 10) << k.name_text;
        EXPECT_TRUE(shows_sprite(0, k.icon_tile.column, k.icon_tile.row, k.icon_sprite)) << k.name_text;
    }
    EXPECT_TRUE(frame_in(1, kFrame));
    for (int item = 2; item <= 8; ++item) EXPECT_TRUE(frame_in(item, kPanelFace)) << item;
    EXPECT_TRUE(kit_mouse_visible());
}

TEST_F(ConstructionTest, EnterOnAKindThatCannotBePaidSoundsTheToneAndStays) {
    state.rocks = 500;
    state.wood = 99;
    open_construction_menu(context, menu);
    // Down moves from the Fountain to the Well, which is one wood short.
    press(kKeyDown);
    EXPECT_EQ(press(kKeyEnter), MenuPass::Stay);
    // Down is silent; the refused Enter accounts for both entries. A confirmed one ends on "O1",
    // which is why the check further down looks at the last entry.
    EXPECT_EQ(backend.music(), (std::vector<std::string>{"O1", "A"}));
    EXPECT_EQ(menu.selected, 2);
    EXPECT_TRUE(frame_in(2, kFrame));
    // The Fountain asks only for rocks, whatever the wood.
    state.wood = -1;
    press(kKeyUp);
    EXPECT_EQ(press(kKeyEnter), MenuPass::Confirmed);
    EXPECT_EQ(backend.music().back(), "O1");
}

// One key press in the menu: the item selected before it, the key, and the item expected after it.
// Equal items mean that the key must do nothing.
struct Move {
    int from;
    std::string_view key;
    int to;
};

void PrintTo(const Move& m, std::ostream* os) { *os << m.from << " to " << m.to; }

class ConstructionMoves : public ConstructionTest, public testing::WithParamInterface<Move> {};

// Reaches the starting item with from - 1 Downs after opening, so a broken Down shows up at the
// ASSERT and not as a fault of the key under test.
TEST_P(ConstructionMoves, KeysMoveTheFrame) {
    const Move m = GetParam();
    open_construction_menu(context, menu);
    for (int n = 1; n < m.from; ++n) press(kKeyDown);
    ASSERT_EQ(menu.selected, m.from);
    const auto before = page_copy(0);
    EXPECT_EQ(press(m.key), MenuPass::Stay);
    EXPECT_EQ(menu.selected, m.to);
    EXPECT_TRUE(frame_in(m.to, kFrame));
    if (m.from != m.to) {
        EXPECT_TRUE(frame_in(m.from, kPanelFace));
    } else {
        // changed_area reports an x1 of kScreenWidth when no pixel differs, so this demands that
        // the picture is untouched and not merely that the frame is where it was.
        EXPECT_EQ(changed_area(before).x1, kScreenWidth) << "nothing at all";
    }
}

// The items form two columns, 1 to 4 and 5 to 8. Up and Down run through all eight and wrap (8 to
// 1, 1 to 8). Right adds 4 in the first column (3 to 7) and Left takes 4 off in the second (5 to
// 1); from the outer column each does nothing.
INSTANTIATE_TEST_SUITE_P(Menu, ConstructionMoves,
                         testing::Values(Move{4, kKeyDown, 5}, Move{8, kKeyDown, 1}, Move{1, kKeyUp, 8},
                                         Move{6, kKeyUp, 5}, Move{3, kKeyRight, 7}, Move{4, kKeyRight, 8},
                                         Move{5, kKeyRight, 5}, Move{8, kKeyLeft, 4}, Move{5, kKeyLeft, 1},
                                         Move{2, kKeyLeft, 2}, Move{2, "x", 2}, Move{2, "6", 2}));

TEST_F(ConstructionTest, AClickOnAnItemOnlySelectsItOnceTheButtonIsUp) {
    state.rocks = 100000;
    state.wood = 100000;
    open_construction_menu(context, menu);
    backend.press_mouse(backend.now(), 400, 200);  // in the Health Center's frame
    backend.release_mouse(backend.now() + 1.0, 400, 200);
    const double pressed_at = backend.now();
    EXPECT_EQ(pass(), MenuPass::Stay);
    // The pass must last until the button is up, one second after the press. The 1e-9 absorbs
    // rounding in the summed times.
    EXPECT_GE(backend.now() + 1e-9, pressed_at + 1.0);
    EXPECT_EQ(menu.selected, 6);
    EXPECT_TRUE(frame_in(6, kFrame));
    EXPECT_TRUE(frame_in(1, kPanelFace));
    // A click on the frame's corner, and Enter in the same pass: the click wins.
    backend.key_now(kKeyEnter);
    // Item 4 is affordable here, as is the one selected before, so an Enter that took effect would
    // return Confirmed and play "O1". Stay and the empty sound log show that it was dropped.
    EXPECT_EQ(click(138, 356), MenuPass::Stay);
    EXPECT_EQ(menu.selected, 4);
    EXPECT_TRUE(backend.music().empty());
    // The right button chooses nothing.
    backend.click(backend.now(), 200, 150, 1);
    pass();
    EXPECT_EQ(menu.selected, 4);
}

// Clicks on the outermost pixels pin the buttons' limits: x 310 still belongs to OK and 311
// belongs to neither button. Confirmed here depends on the fixture's starting stocks paying for a
// Fountain, the item selected on opening.
TEST_F(ConstructionTest, OkIsEnterAndCancelIsEscape) {
    open_construction_menu(context, menu);
    EXPECT_EQ(click(310, 385), MenuPass::Confirmed);  // OK's bottom-right corner
    EXPECT_EQ(pixel(0, 240, 370), kWideReleased);
    open_construction_menu(context, menu);
    EXPECT_EQ(click(330, 357), MenuPass::Cancelled);
    // Cancelling has to put the map back itself, because no placement follows to redraw it.
    EXPECT_TRUE(map_is_clean());
    open_construction_menu(context, menu);
    EXPECT_EQ(click(311, 370), MenuPass::Stay);  // between the two
    EXPECT_EQ(press(kKeyEscape), MenuPass::Cancelled);
    EXPECT_TRUE(map_is_clean());
    EXPECT_TRUE(kit_mouse_visible());
}

// The table holds each price twice, as the number that is charged and as the text that is shown.
// Changing one without the other fails here; so does a footprint width that differs from
// building_footprint's.
TEST_F(ConstructionTest, PricesAgreeWithTheirTexts) {
    for (const construction::KindEntry& k : kKinds) {
        EXPECT_EQ(parse_price(k.rocks_text), k.rocks) << k.name_text;
        EXPECT_EQ(parse_price(k.wood_text), k.wood) << k.name_text;
        EXPECT_TRUE(k.rocks_text.ends_with(" Rocks") && k.wood_text.ends_with(" Wood")) << k.name_text;
        EXPECT_EQ(k.footprint.columns, building_footprint(k.kind).columns);
    }
}

// ---- placement ----------------------------------------------------------------

struct FreeCase {
    // The place is given by the footprint's top-left tile.
    BuildingKind kind;
    int column;
    int row;
    bool free;
};

void PrintTo(const FreeCase& c, std::ostream* os) {
    *os << "kind " << static_cast<int>(c.kind) << " at " << c.column << "," << c.row;
}

class ConstructionFreePlaces : public ConstructionTest, public testing::WithParamInterface<FreeCase> {};

// Two obstacles are set into the map: a 'P' at (20, 10), and a row 15 cut to 20 characters, so
// that its columns from 21 on do not exist and must count as not free without being read.
TEST_P(ConstructionFreePlaces, EveryTileOfTheFootprintMustBeOpenLand) {
    const FreeCase c = GetParam();
    state.map_rows.set(20, 10, 'P');
    state.map_rows.rows[15] = std::string(20, 'E');  // a short row
    EXPECT_EQ(place_is_free(state.map_rows, kind_entry(static_cast<int>(c.kind)), c.column, c.row), c.free);
}

// A Temple covers 2 by 2 tiles, so (19, 9) reaches the 'P' at (20, 10) while (18, 9) ends at
// column 19 and is free. At row 24 its second row would lie below the map. A Health Center at (20,
// 15) needs column 21 of the short row; at 19 it ends on the last character. A Plant at column 32
// runs off the right edge, where the one-tile Fountain still fits.
INSTANTIATE_TEST_SUITE_P(
    Footprints, ConstructionFreePlaces,
    testing::Values(FreeCase{BuildingKind::Plant, 32, 5, false}, FreeCase{BuildingKind::Plant, 31, 5, true},
                    FreeCase{BuildingKind::Fountain, 32, 5, true}, FreeCase{BuildingKind::Temple, 5, 5, true},
                    FreeCase{BuildingKind::Temple, 20, 10, false}, FreeCase{BuildingKind::Temple, 19, 10, false},
                    FreeCase{BuildingKind::Temple, 20, 9, false}, FreeCase{BuildingKind::Temple, 19, 9, false},
                    FreeCase{BuildingKind::Temple, 18, 9, true}, FreeCase{BuildingKind::Temple, 5, 24, false},
                    FreeCase{BuildingKind::HealthCenter, 20, 15, false},
                    FreeCase{BuildingKind::HealthCenter, 19, 15, true}, FreeCase{BuildingKind::Well, 20, 10, false}));

// Enter confirms the Fountain and starts the placement; the right click then has to end it with
// nothing charged and nothing recorded.
TEST_F(ConstructionTest, ARightClickInPlacementChangesNothing) {
    const ColonyState before = state;
    run_screen({kKeyEnter}, 205, 205, 1);
    EXPECT_TRUE(state == before);
    EXPECT_TRUE(map_is_clean());
    EXPECT_TRUE(kit_mouse_visible());
}

// The right button that gives a placement up, held for a while: the screen
// returns only once it is let go, so the main loop sees no right click.
struct HeldRight {
    // The name becomes the gtest case name, so letters and digits only; hold is in seconds from
    // press to release.
    const char* name;
    double hold;
};
void PrintTo(const HeldRight& c, std::ostream* os) { *os << c.name; }

class RightButtonHeld : public ConstructionTest, public testing::WithParamInterface<HeldRight> {};

TEST_P(RightButtonHeld, ThePlacementEndsWhenTheButtonIsLetGo) {
    const ColonyState before = state;
    // Half a second after Enter, so the menu has closed and the placement is running when the
    // button goes down.
    const double pressed = backend.now() + 0.6;
    backend.key(backend.now() + 0.1, kKeyEnter);
    backend.press_mouse(pressed, 205, 205, 1);
    backend.release_mouse(pressed + GetParam().hold, 205, 205, 1);
    construction_screen(context);
    EXPECT_GE(backend.now() + 1e-9, pressed + GetParam().hold) << "returned before the release";
    // Bounds the return from above too: at most a thirtieth of a second after the release,
    // whatever the length of the hold. A fixed wait long enough for the longest case would fail
    // the short ones.
    EXPECT_LE(backend.now(), pressed + GetParam().hold + 1.0 / 30.0) << "waited on after it";
    EXPECT_EQ(kit_mouse_status().buttons, 0) << "nothing left for the main loop";
    EXPECT_TRUE(state == before);
    EXPECT_TRUE(map_is_clean());
}

INSTANTIATE_TEST_SUITE_P(Placement, RightButtonHeld,
                         testing::Values(HeldRight{"QuickClick", 0.05}, HeldRight{"SixthOfASecond", 1.0 / 6.0},
                                         HeldRight{"HalfASecond", 0.5}, HeldRight{"TwoSeconds", 2.0}),
                         [](const testing::TestParamInfo<HeldRight>& info) { return std::string(info.param.name); });

// Pixel (205, 225) gives column 205 / 20 + 1 = 11 and row 225 / 20 + 1 = 12. The Well's 500 rocks
// and 100 wood leave 700 and 200.
TEST_F(ConstructionTest, AWellIsPaidRecordedAndCompleteAtOnce) {
    state.rocks = 1200;
    state.wood = 300;
    run_screen({kKeyDown, kKeyEnter}, 205, 225);  // tile (11, 12)
    EXPECT_EQ(state.rocks, 700);
    EXPECT_EQ(state.wood, 200);
    EXPECT_EQ(state.built_wells, 1);
    EXPECT_EQ(state.built_fountains, 0);
    // Slot 2 is the first free one here. The fourth value is the stage: 5 is a finished building,
    // and 0, as in slot 3 below, marks a free slot.
    EXPECT_EQ(state.buildings[2], (Building{BuildingKind::Well, 11, 12, 5, 4, 0}));
    EXPECT_EQ(state.buildings[3].stage, 0);
    // The map holds the kind's number as a digit on the tiles a building covers, which also stops
    // the next placement there.
    EXPECT_EQ(state.map_rows.at(11, 12), '2');
    EXPECT_TRUE(shows_sprite(0, 11, 12, 77));
    EXPECT_TRUE(shows_sprite(1, 11, 12, 77)) << "part of the clean background";
    EXPECT_TRUE(kit_mouse_visible());
}

// The stock is exactly the price, so it must be accepted and end at 0. Tile (1, 24) is the map's
// bottom-left corner.
TEST_F(ConstructionTest, AFountainCostsNoWoodAndIsCounted) {
    state.rocks = 500;
    state.wood = 0;
    run_screen({kKeyEnter}, 5, 465);  // tile (1, 24)
    EXPECT_EQ(state.rocks, 0);
    EXPECT_EQ(state.wood, 0);
    EXPECT_EQ(state.built_fountains, 1);
    EXPECT_EQ(state.buildings[2], (Building{BuildingKind::Fountain, 1, 24, 5, 4, 0}));
    EXPECT_TRUE(shows_sprite(1, 1, 24, 39));
}

TEST_F(ConstructionTest, AHouseShowsItsFirstStageAndLeavesTheTallies) {
    state.rocks = 1500;
    state.wood = 500;
    state.buildings[2] = Building{BuildingKind::Well, 1, 1, 5, 4, 0};
    state.buildings[4] = Building{BuildingKind::Well, 1, 2, 5, 4, 0};  // after the first free slot
    run_screen({kKeyDown, kKeyDown, kKeyEnter}, 300, 300);             // tile (16, 16)
    EXPECT_EQ(state.rocks, 0);
    EXPECT_EQ(state.wood, 0);
    // Slots 2 and 4 are taken, so the record has to fill the gap at 3 and not go after the last
    // building. Stage 1 is unfinished, hence the unchanged tally below.
    EXPECT_EQ(state.buildings[3], (Building{BuildingKind::House, 16, 16, 1, 4, 0}));
    EXPECT_EQ(state.built_houses, 0);
    EXPECT_EQ(state.built_wells, 0);
    EXPECT_TRUE(shows_sprite(0, 16, 16, 1));
    // Page 1 is the background that erased places are restored from. A building still growing must
    // stay off it, or its first stage would remain beneath later pictures; the finished Well above
    // goes onto both pages.
    EXPECT_FALSE(shows_sprite(1, 16, 16, 1)) << "not on the clean background";
}

TEST_F(ConstructionTest, ATempleTakesFourTilesAndStartsAtItsFirstStage) {
    state.rocks = 9000;
    state.wood = 4000;
    // Up from the first item wraps to the eighth, the Temple. Pixel (250, 130) is column 13, row
    // 7, the top-left tile of the four.
    run_screen({kKeyUp, kKeyEnter}, 250, 130);  // tile (13, 7)
    EXPECT_EQ(state.buildings[2], (Building{BuildingKind::Temple, 13, 7, 1, 4, 0}));
    for (const auto& [c, r] : {std::pair{13, 7}, {14, 7}, {13, 8}, {14, 8}}) EXPECT_EQ(state.map_rows.at(c, r), '8');
    EXPECT_EQ(state.map_rows.at(15, 7), 'E');
    // The first stage is sprite 26, whereas the preview under the pointer shows sprite 30.
    EXPECT_TRUE(shows_sprite(0, 13, 7, 26));
    EXPECT_EQ(state.rocks, 1000);
    EXPECT_EQ(state.wood, 500);
}

// The refused click must leave the placement running, so that the second click builds. 1000 rocks
// going down to 500 shows that one Fountain was charged and not two.
TEST_F(ConstructionTest, AClickOnAPlaceThatIsNotFreeDoesNothing) {
    state.map_rows.set(11, 11, 'T');
    state.rocks = 1000;
    double t = backend.now();
    backend.key(t += 0.1, kKeyEnter);
    backend.click(t += 0.5, 205, 205);  // (11, 11): forest
    backend.click(t += 0.5, 225, 205);  // (12, 11): open land
    construction_screen(context);
    EXPECT_EQ(state.buildings[2].col, 12);
    EXPECT_EQ(state.map_rows.at(11, 11), 'T');
    EXPECT_EQ(state.rocks, 500);
}

// Placement must not read the keyboard: Escape neither ends it nor disappears, and both keys come
// out afterwards in the order typed.
TEST_F(ConstructionTest, KeysTypedDuringPlacementWaitForTheMainLoop) {
    double t = backend.now();
    backend.key(t += 0.1, kKeyEnter);
    backend.key(t += 0.5, kKeyEscape);
    backend.key(t += 0.1, "4");
    backend.click(t += 0.5, 205, 205);
    construction_screen(context);
    EXPECT_EQ(state.buildings[2].kind, BuildingKind::Fountain);
    EXPECT_EQ(kit_read_key(), kKeyEscape);
    EXPECT_EQ(kit_read_key(), "4");
}

// The menu knows nothing of the slots and confirms the order with "O1"; the refusal comes later
// with "O1A". Comparing the whole state catches a price taken or a map digit set before the search
// for a slot failed.
TEST_F(ConstructionTest, WithEveryBuildingSlotInUseThePlacementIsRefusedBeforeAnythingIsPaid) {
    for (int b = 2; b <= kMaxBuildings; ++b) state.buildings[b] = Building{BuildingKind::House, 40, 1, 1, 4, 0};
    const ColonyState before = state;
    run_screen({kKeyEnter}, 205, 205);
    EXPECT_TRUE(state == before) << "no price, no map digit, no record";
    EXPECT_EQ(backend.music(), (std::vector<std::string>{"O1", "O1A"}));
    EXPECT_TRUE(map_is_clean());
    EXPECT_TRUE(kit_mouse_visible());
    // With one slot free again the same order goes through.
    state.buildings[100].stage = 0;
    run_screen({kKeyEnter}, 225, 205);
    EXPECT_EQ(state.buildings[100].kind, BuildingKind::Fountain);
    EXPECT_EQ(state.built_fountains, 1);
}

// ---- the picture under the pointer -----------------------------------------------

class PlacementTest : public ConstructionTest {
protected:
    // Calls the placement directly, with no menu and no scripted events. The casts are needed
    // because KitMouse's fields are 16 bits wide and braces do not allow narrowing from int.
    void start(int item, int x, int y) {
        KitMouse at{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0};
        start_placement(context, placement, item, at);
    }
    // One placement pass with the pointer at a pixel. In `buttons`, 1 is the left button and 2 the
    // right.
    PlacementPass at(int x, int y, int buttons = 0) {
        return placement_pass(
            context, placement,
            KitMouse{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(buttons)});
    }
    // The tile's pixels with both edges included: tile (16, 16) is {300, 300, 319, 319}.
    static Rect tile(int c, int r) { return {20 * c - 20, 20 * r - 20, 20 * c - 1, 20 * r - 1}; }
    Placement placement;
};

TEST_F(PlacementTest, ThePreviewFollowsThePointerAndLeavesTheLandClean) {
    start(8, 100, 100);  // Temple
    EXPECT_FALSE(kit_mouse_visible()) << "the preview takes the pointer's place";
    EXPECT_EQ(at(205, 205), PlacementPass::Stay);
    EXPECT_TRUE(shows_sprite(0, 11, 11, 30));
    EXPECT_TRUE(shows_sprite(0, 12, 12, 30) == false);
    EXPECT_EQ(pixel(0, 235, 235), cell_colour(180, 160)) << "the Temple's bottom-right quarter";
    const auto before = page_copy(0);
    // Tile (11, 11) spans pixels 200 to 219 both ways, so (215, 219) is still on it.
    at(215, 219);  // the same tile: drawn again, nothing else changes
    EXPECT_EQ(changed_area(before).x1, kScreenWidth);
    at(245, 225);  // tile (13, 12)
    EXPECT_TRUE(shows_background({200, 200, 239, 219}));
    EXPECT_TRUE(shows_background({200, 220, 219, 239}));
    EXPECT_TRUE(shows_sprite(0, 13, 12, 30));
    // The old preview covered 200 to 239 both ways, the new one covers x 240 to 279 and y 220 to
    // 259. Changes must stay within the rectangle around the two.
    EXPECT_TRUE(changed_area(before).inside({200, 200, 279, 259}));
}

TEST_F(PlacementTest, TheMarkerShowsWhereTheBuildingMayNotStandAndTheObjectsComeBack) {
    // A finished House at (10, 10): the marker covers it, then it is drawn again.
    state.map_rows.set(10, 10, '3');
    state.buildings[2] = Building{BuildingKind::House, 10, 10, 5, 4, 0};
    start(1, 300, 300);
    at(185, 185);
    // Sprite 78 is the marker, shown in place of the Fountain's preview because the House holds
    // the tile.
    EXPECT_TRUE(shows_sprite(0, 10, 10, 78));
    EXPECT_EQ(at(185, 185, 1), PlacementPass::Stay) << "a click there builds nothing";
    EXPECT_TRUE(shows_sprite(0, 10, 10, 78));
    at(305, 305);
    // Restoring from the background alone would wipe the House out, as it was put into the state
    // and not onto page 1; it has to be drawn again from its record.
    EXPECT_TRUE(shows_sprite(0, 10, 10, 5));
    EXPECT_TRUE(shows_sprite(0, 16, 16, 39));
    EXPECT_TRUE(shows_background({0, 200, 299, 479}));
    EXPECT_EQ(state.buildings[3].stage, 0);
    // A right click takes the preview away and gives the pointer back.
    EXPECT_EQ(at(305, 305, 2), PlacementPass::Abandoned);
    EXPECT_TRUE(shows_background(tile(16, 16)));
    EXPECT_TRUE(kit_mouse_visible());
}

// A Plant is two tiles wide. Pixel x 635 is column 32, where its right half would lie outside the
// map, and x 615 is column 31, the last one that fits.
TEST_F(PlacementTest, APlantAtTheLastColumnIsRefusedEvenOnOpenLand) {
    start(5, 0, 0);
    at(635, 100);
    EXPECT_TRUE(shows_sprite(0, 32, 6, 78));
    EXPECT_EQ(at(635, 100, 1), PlacementPass::Stay);
    at(615, 100);
    EXPECT_TRUE(shows_sprite(0, 31, 6, 10));
    EXPECT_TRUE(shows_background(tile(32, 6)) == false) << "the Plant's right half";
    EXPECT_EQ(at(615, 100, 1), PlacementPass::Built);
    EXPECT_EQ(state.map_rows.at(31, 6), '5');
    EXPECT_EQ(state.map_rows.at(32, 6), '5');
    // Building replaces the preview, sprite 10, with the Plant's first stage, sprite 6.
    EXPECT_TRUE(shows_sprite(0, 31, 6, 6));
}

}  // namespace
