// SPDX-License-Identifier: GPL-3.0-or-later
// The roster screen driven as a player does: keys and clicks through the kit,
// one pass at a time where the bar's place matters, the whole screen where
// only the result does.
#include "screens/roster_screen.h"

#include <string>

#include "colony/roster_sort.h"
#include "screens/screens.h"
#include "tests/screens/roster_construction_fixture.h"

namespace {

using namespace screens_test;

// The text colours on which the row checks rest: the woman under the bar is written in 12, the
// rest of the rows in 2.
constexpr int kSelected = 12;
constexpr int kOther = 2;
constexpr Rect kList{135, 135, 460, 327};

// The 12-pixel strip of visible row k (0..15).
constexpr Rect band(int k) { return {136, 135 + 12 * k, 460, 146 + 12 * k}; }

// Holds one roster between passes, so a test can stop after a single key or click and look at both
// the list's numbers and the pixels of page 0. A test calls open() before it presses anything.
class RosterTest : public ScreenTest {
protected:
    void open() { open_roster(context, list); }

    // One pass on what the kit reads now.
    RosterPass pass() {
        // Key, mouse and wheel are all read before the one call of roster_pass, so a key and a
        // click queued together reach the same pass.
        const std::string key = kit_read_key();
        const KitMouse mouse = kit_mouse_status();
        const int wheel = kit_mouse_wheel();
        return roster_pass(context, list, key, mouse, wheel);
    }
    RosterPass press(std::string_view key) {
        backend.key_now(key);
        return pass();
    }
    RosterPass click(int x, int y, int button = 0) {
        backend.click(backend.now(), x, y, button);
        return pass();
    }
    void press_times(std::string_view key, int times) {
        // One pass per key, so the list has moved and been redrawn before the next key is queued.
        for (int n = 0; n < times; ++n) press(key);
    }

    // Visible rows with text in the colour.
    static std::vector<int> rows_in(int colour) {
        std::vector<int> rows;
        for (int k = 0; k < 16; ++k) {
            // Ten pixels are asked for, so a few stray pixels in a strip do not count as a row of
            // text.
            if (count_colour(band(k), colour) >= 10) rows.push_back(k);
        }
        return rows;
    }
    // Checks the list's numbers against the screen: the bar's colour must be found in exactly one
    // strip, number selected - top. With top 5 and woman 20 selected that is strip 15, the last
    // one.
    void expect_list(int top, int selected, int bottom) const {
        EXPECT_EQ(list.top, top);
        EXPECT_EQ(list.selected, selected);
        EXPECT_EQ(list.bottom, bottom);
        EXPECT_EQ(rows_in(kSelected), std::vector<int>{selected - top}) << "the bar's row";
    }
    // Compares page 0 with an earlier page_copy, one byte a pixel, row after row. Both corners of
    // the rectangle belong to it.
    static bool unchanged(const std::vector<std::uint8_t>& before, const Rect& r) {
        for (int y = r.y1; y <= r.y2; ++y) {
            for (int x = r.x1; x <= r.x2; ++x) {
                if (before[static_cast<std::size_t>(y) * kScreenWidth + x] != pixel(0, x, y)) return false;
            }
        }
        return true;
    }
    // Page 0 between two rows of one strip (each 12 pixels by 325).
    static bool same_band(const std::vector<std::uint8_t>& before, int old_row, int new_row) {
        // Row old_row of the saved page is compared with row new_row of the present one, so a
        // scrolled row must have arrived pixel for pixel.
        for (int dy = 0; dy < 12; ++dy) {
            for (int x = 136; x <= 460; ++x) {
                const std::size_t was = static_cast<std::size_t>(band(old_row).y1 + dy) * kScreenWidth + x;
                if (before[was] != pixel(0, x, band(new_row).y1 + dy)) return false;
            }
        }
        return true;
    }

    ScreenContext context = screen();
    // Holds no usable place until open_roster has filled it. The later passes work on this same
    // list.
    RosterList list;
};

TEST_F(RosterTest, OpensWithTheWindowOverTheMapAndTheFirstSixteenWomen) {
    open();
    // The window picture, and the map through its transparent colour.
    EXPECT_EQ(pixel(0, 125, 300), kWindowColour);
    EXPECT_EQ(pixel(0, 519, 389), kWindowColour);
    EXPECT_TRUE(shows_background({120, 90, 129, 99}));
    EXPECT_TRUE(shows_background({0, 0, 119, 479}));
    EXPECT_TRUE(shows_background({520, 0, 639, 479}));
    expect_list(1, 1, 16);
    // Strip 0 carries the bar, so the fifteen strips 1 to 15 are the ones expected in the ordinary
    // colour.
    std::vector<int> others;
    for (int k = 1; k < 16; ++k) others.push_back(k);
    EXPECT_EQ(rows_in(kOther), others);
    EXPECT_TRUE(kit_mouse_visible());
    EXPECT_EQ(kit_active_page(), 0);
}

TEST_F(RosterTest, FewerThanSixteenWomenListOnlyThoseAndDownStopsAtTheLast) {
    set_women(5);
    open();
    EXPECT_EQ(rows_in(kOther), (std::vector<int>{1, 2, 3, 4}));
    // Five rows of 12 pixels end at y 194, so the blank part begins at 195. The count equals the
    // area of the rectangle, which means that no pixel there has another colour than 15.
    EXPECT_EQ(count_colour({135, 195, 460, 327}, 15), (460 - 135 + 1) * (327 - 195 + 1)) << "rows 6..16 blank";
    // Four presses bring the bar from woman 1 to woman 5; the other three must leave it there.
    press_times(kKeyDown, 7);
    expect_list(1, 5, 5);
}

TEST_F(RosterTest, MovingTheBarRedrawsOnlyTheTwoRows) {
    open();
    // Taken after opening and before the key, so the differences found below come from this one
    // move.
    const auto before = page_copy(0);
    press(kKeyDown);
    expect_list(1, 2, 16);
    // Rows 3..16 and everything left of the buttons stayed as they were.
    EXPECT_TRUE(unchanged(before, {0, 160, 470, 479}));
    EXPECT_TRUE(unchanged(before, {0, 0, 470, 133}));
    EXPECT_TRUE(unchanged(before, {0, 0, 135, 479}));
    // Row 1 went back to the row colour, row 2 took the bar.
    EXPECT_GT(count_colour(band(0), kOther), 10);
    EXPECT_EQ(count_colour(band(1), kOther), 0);
}

// Where the bar and the list stand after a number of Down presses from woman 1 of twenty.
struct DownCase {
    int presses;
    int top;
    int selected;
};

// Gives the test framework a readable text for the parameter in its messages.
void PrintTo(const DownCase& c, std::ostream* os) { *os << c.presses << " presses"; }

class RosterDownPresses : public RosterTest, public testing::WithParamInterface<DownCase> {};

TEST_P(RosterDownPresses, MoveTheBarThenScrollOneRowAtATime) {
    const DownCase c = GetParam();
    open();
    press_times(kKeyDown, c.presses);
    expect_list(c.top, c.selected, c.top + 15);
}

// Fifteen presses reach the last visible row without scrolling and the sixteenth moves the top to
// 2. Nineteen reach woman 20 with top 20 - 15 = 5, and five more presses change nothing.
INSTANTIATE_TEST_SUITE_P(TwentyWomen, RosterDownPresses,
                         testing::Values(DownCase{15, 1, 16}, DownCase{16, 2, 17}, DownCase{19, 5, 20},
                                         DownCase{24, 5, 20}));

TEST_F(RosterTest, TheSixteenthDownScrollsTheRowsUpAndDrawsOnlyTheNewOne) {
    open();
    // Puts the bar on the last visible row, the place from which one more Down has to scroll.
    press_times(kKeyDown, 15);
    const auto before = page_copy(0);
    press(kKeyDown);
    expect_list(2, 17, 17);
    // Rows 2..15 moved up by one (row 16, redrawn in the row colour first, too).
    for (int k = 1; k <= 14; ++k) EXPECT_TRUE(same_band(before, k, k - 1)) << "row " << k;
    // The old bar row has moved from strip 15 to strip 14 and must have lost the bar's colour on
    // the way, which is why the loop above stops at 14.
    EXPECT_EQ(count_colour(band(14), kSelected), 0);
    EXPECT_GT(count_colour(band(14), kOther), 10);
}

// Long lists: the wheel, the page keys, Home, End and a click on a row, from
// a given place of the bar, in a colony of some hundreds of women.
struct NavigationCase {
    const char* name;
    int women;
    int top;  // where the list stands first (the bar on `selected`)
    int selected;
    // Tells which of the next three values is used; the table leaves the other two at zero or
    // empty.
    enum Input { Wheel, Key, RowClick } input;
    int wheel = 0;  // notches, positive up
    std::string_view key = {};
    int row = 0;  // the visible row clicked (0..15)
    int want_top = 0;
    int want_selected = 0;
};

void PrintTo(const NavigationCase& c, std::ostream* os) { *os << c.name; }

// The page cases fit one rule: top and bar both move by 16, then each is held within its range.
// From top 480 and bar 490 of 500, the top stops at 500 - 15 = 485 and the bar at 500 instead of
// 506. With twenty women, top 1 and bar 2 become 5 and 18. Wheel notches act as single steps, so
// two down from woman 16 scroll twice, to top 3 and woman 18.
const NavigationCase kNavigation[] = {
    {"WheelUpOneNotchIsUp", 500, 1, 5, NavigationCase::Wheel, 1, {}, 0, 1, 4},
    {"WheelDownThreeNotches", 500, 1, 1, NavigationCase::Wheel, -3, {}, 0, 1, 4},
    {"WheelDownAtTheLastRowScrolls", 500, 1, 16, NavigationCase::Wheel, -2, {}, 0, 3, 18},
    {"WheelUpAtTheFirstWomanStays", 500, 1, 1, NavigationCase::Wheel, 4, {}, 0, 1, 1},
    {"WheelDownAtTheLastWomanStays", 500, 485, 500, NavigationCase::Wheel, -1, {}, 0, 485, 500},
    {"PageDownKeepsTheBarsRow", 500, 1, 3, NavigationCase::Key, 0, kKeyPageDown, 0, 17, 19},
    {"PageUpKeepsTheBarsRow", 500, 101, 110, NavigationCase::Key, 0, kKeyPageUp, 0, 85, 94},
    {"PageDownNearTheEndStopsAtTheLastPage", 500, 480, 490, NavigationCase::Key, 0, kKeyPageDown, 0, 485, 500},
    {"PageUpNearTheStartGoesToTheFirst", 500, 5, 7, NavigationCase::Key, 0, kKeyPageUp, 0, 1, 1},
    {"PageDownWithTwentyWomen", 20, 1, 2, NavigationCase::Key, 0, kKeyPageDown, 0, 5, 18},
    {"PageDownWithFiveWomen", 5, 1, 2, NavigationCase::Key, 0, kKeyPageDown, 0, 1, 5},
    {"EndGoesToTheLastWoman", 500, 1, 1, NavigationCase::Key, 0, kKeyEnd, 0, 485, 500},
    {"HomeGoesToTheFirstWoman", 500, 300, 310, NavigationCase::Key, 0, kKeyHome, 0, 1, 1},
    {"EndWithFiveWomen", 5, 1, 1, NavigationCase::Key, 0, kKeyEnd, 0, 1, 5},
    {"ClickOnTheTenthRow", 500, 200, 201, NavigationCase::RowClick, 0, {}, 9, 200, 209},
    {"ClickOnTheFirstRow", 500, 200, 210, NavigationCase::RowClick, 0, {}, 0, 200, 200},
    {"ClickOnTheLastRow", 500, 1, 1, NavigationCase::RowClick, 0, {}, 15, 1, 16},
    {"ClickBelowTheLastOfFiveWomen", 5, 1, 2, NavigationCase::RowClick, 0, {}, 9, 1, 2},
};

class RosterNavigation : public RosterTest, public testing::WithParamInterface<NavigationCase> {};

TEST_P(RosterNavigation, MovesTheBarAndShowsItsRow) {
    const NavigationCase c = GetParam();
    set_women(c.women);
    open();
    // Straight to the starting place, as the player's keys would have brought it.
    show_roster_rows(context, list, c.top, c.selected);
    // Asserted, not just expected: from a wrong starting place the results below would mean
    // nothing.
    ASSERT_EQ(list.top, c.top);
    ASSERT_EQ(list.selected, c.selected);
    switch (c.input) {
    case NavigationCase::Wheel:
        backend.turn_wheel(backend.now(), c.wheel);
        pass();
        break;
    case NavigationCase::Key: press(c.key); break;
    // The point lies five pixels below the top of the strip: row 9 is clicked at y 248, inside its
    // strip 243 to 254.
    case NavigationCase::RowClick: click(300, 140 + 12 * c.row); break;
    }
    // A colony with fewer women than rows ends at its last woman: with five women and top 1 the
    // bottom is 5, not 16.
    expect_list(c.want_top, c.want_selected, std::min(c.want_top + 15, c.women));
    // The last row is written in the bar's colour when the bar stands on it, so the colour to
    // count depends on the case.
    EXPECT_GT(count_colour(band(list.bottom - list.top), list.bottom == list.selected ? kSelected : kOther), 10)
        << "the last row drawn";
}

INSTANTIATE_TEST_SUITE_P(LongLists, RosterNavigation, testing::ValuesIn(kNavigation),
                         [](const testing::TestParamInfo<NavigationCase>& info) {
                             // The name becomes part of the test's name, so names in the table
                             // must be unique and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(RosterTest, TheRowsAfterAPageAreTheWomenFromTheNewTop) {
    set_women(500);
    open();
    // Two pages of 16 take both the top and the bar from 1 to 17 and then to 33.
    press(kKeyPageDown);
    press(kKeyPageDown);
    expect_list(33, 33, 48);
    // Row k shows woman 33 + k: drawn afresh, it matches a list opened there.
    const auto paged = page_copy(0);
    // Setting the list up again and showing the same place gives the picture to compare with, so a
    // row left over from an earlier page would differ.
    reset_roster_list(context, list);
    show_roster_rows(context, list, 33, 33);
    EXPECT_TRUE(unchanged(paged, kList));
}

TEST_F(RosterTest, FurtherDownPressesAtTheLastWomanOnlyAnimate) {
    open();
    press_times(kKeyDown, 19);
    const auto before = page_copy(0);
    // Clicks the Down button while the bar is on woman 20, so the press has nowhere to go.
    click(490, 310);
    expect_list(5, 20, 20);
    // Only the Down button's face changed (the released face over the window picture).
    EXPECT_TRUE(changed_area(before).inside({479, 303, 507, 331}));
    EXPECT_EQ(pixel(0, 490, 310), kSmallReleased);
}

TEST_F(RosterTest, UpAtTheTopScrollsBackWhenWomenAreAboveAndNotAtTheFirst) {
    open();
    // At woman 1 there is nobody above, so this Up leaves both the bar and the top in place.
    press(kKeyUp);
    expect_list(1, 1, 16);
    press_times(kKeyDown, 17);  // top 3, woman 18
    // Fifteen steps up from woman 18 cross the visible rows to woman 3 in the first one. The top
    // stays at 3 until the next Up.
    press_times(kKeyUp, 15);
    expect_list(3, 3, 18);
    const auto before = page_copy(0);
    press(kKeyUp);
    expect_list(2, 2, 17);
    // Rows 2..15 moved down by one (row 1 was redrawn in the row colour first).
    for (int k = 2; k <= 15; ++k) EXPECT_TRUE(same_band(before, k - 1, k)) << "row " << k;
    click(490, 140);  // the Up button
    expect_list(1, 1, 16);
}

TEST_F(RosterTest, ButtonsAndKeysMoveAlike) {
    open();
    // The two corner clicks must both count, which fixes the button's face at 479 to 507 by 303 to
    // 331, edges included. Two steps down from woman 1 give woman 3.
    click(479, 303);  // Down, top-left corner
    click(507, 331);  // Down, bottom-right corner
    expect_list(1, 3, 16);
    click(507, 159);  // Up
    expect_list(1, 2, 16);
    click(508, 200);  // beside them: nothing
    expect_list(1, 2, 16);
}

// An occupation key or button, with the building it needs.
struct Assignment {
    const char* key;
    // The faces stand 29 pixels apart, so button_x + 28 is a button's last column and the next one
    // begins right after it.
    int button_x;  // left edge of its button
    Occupation occupation;
    // A pointer to member, so that one table can name a different building count for each kind of
    // work and the tests can set it through state.*tally.
    std::int16_t ColonyState::*tally;  // nullptr: needs nothing
    // The letter added to the colony's advice codes when the building is lacking; 0 where no
    // building is needed.
    char advice;
};

constexpr Assignment kAssignments[] = {
    {"1", 167, Occupation::Farmer, nullptr, 0},
    {"2", 196, Occupation::Forester, nullptr, 0},
    {"3", 225, Occupation::Miner, nullptr, 0},
    {"4", 254, Occupation::Teacher, &ColonyState::built_child_centers, 'A'},
    {"5", 283, Occupation::Doctor, &ColonyState::built_health_centers, 'C'},
    {"6", 312, Occupation::Seamstress, &ColonyState::built_plants, 'B'},
    {"7", 341, Occupation::Craftswoman, &ColonyState::built_plants, 'B'},
    {"8", 370, Occupation::Laborer, nullptr, 0},
    {"9", 399, Occupation::Civilian, nullptr, 0},
};

void PrintTo(const Assignment& a, std::ostream* os) { *os << "key " << a.key; }

class RosterAssignments : public RosterTest, public testing::WithParamInterface<Assignment> {};

TEST_P(RosterAssignments, KeyAndButtonGiveTheSelectedWomanHerWork) {
    const Assignment a = GetParam();
    // One building is enough for the work to be given.
    if (a.tally != nullptr) state.*a.tally = 1;
    for (int i = 1; i <= 20; ++i) state.women[i].occupation = Occupation::Miner;
    // Everyone starts as a miner, so key 3 would change nothing. Woman 2 starts as a farmer in
    // that case, which makes the assignment visible.
    if (a.occupation == Occupation::Miner) state.women[2].occupation = Occupation::Farmer;
    open();
    press(kKeyDown);
    const auto before = page_copy(0);
    press(a.key);
    EXPECT_EQ(state.women[2].occupation, a.occupation);
    EXPECT_EQ(state.women[1].occupation, Occupation::Miner);
    EXPECT_EQ(state.women[3].occupation, Occupation::Miner);
    // The button was animated and only the row and the button changed.
    EXPECT_EQ(pixel(0, a.button_x + 14, 359), kSmallReleased);
    // The rectangle runs from the list's rows down to the bottom of the work buttons, so changes
    // outside it, such as on the headings, would fail here.
    EXPECT_TRUE(changed_area(before).inside({136, 134, 460, 373}));
    EXPECT_EQ(rows_in(kSelected), std::vector<int>{1});

    // Her old work is put back in the state alone, so that the click has to give the work anew and
    // cannot pass on what the key did.
    state.women[2].occupation = Occupation::Miner;
    if (a.occupation == Occupation::Miner) state.women[2].occupation = Occupation::Farmer;
    click(a.button_x + 28, 373);  // the bottom-right corner
    EXPECT_EQ(state.women[2].occupation, a.occupation);
    EXPECT_TRUE(state.advice_codes.empty());
    EXPECT_TRUE(backend.music().empty());
}

class RosterRefusals : public RosterTest, public testing::WithParamInterface<Assignment> {};

TEST_P(RosterRefusals, WithoutTheBuildingTheToneAndTheAdviceAnswerEveryAttempt) {
    const Assignment a = GetParam();
    open();
    const auto before = page_copy(0);
    press(a.key);
    // An area that begins at kScreenWidth, past the last column, is how changed_area reports that
    // no pixel differs.
    EXPECT_EQ(changed_area(before).x1, kScreenWidth) << "no animation, the row untouched";
    click(a.button_x + 5, 350);
    press(a.key);
    EXPECT_EQ(state.women[1].occupation, Occupation::Civilian);
    // The three attempts, key, click and key, add one letter each: a refused Teacher gives "AAA".
    // The advice is repeated, not given once and then kept back.
    EXPECT_EQ(state.advice_codes, std::string(3, a.advice));
    EXPECT_EQ(backend.music(), (std::vector<std::string>{"O1A", "O1A", "O1A"}));
    EXPECT_EQ(changed_area(before).x1, kScreenWidth);
    EXPECT_TRUE(kit_mouse_visible());
}

INSTANTIATE_TEST_SUITE_P(NineButtons, RosterAssignments, testing::ValuesIn(kAssignments));
// Teacher, Doctor, Seamstress and Craftswoman.
INSTANTIATE_TEST_SUITE_P(FourNeedingABuilding, RosterRefusals, testing::ValuesIn(kAssignments + 3, kAssignments + 7));

TEST_F(RosterTest, AnAssignmentRedrawsTheRowOnAClearedStrip) {
    // Needed for the key 7 further down; without a plant that work would be refused.
    state.built_plants = 1;
    state.women[1].occupation = Occupation::Craftswoman;
    open();
    press("9");  // "Craftswoman" becomes the shorter "Civilian"
    // Nothing of the longer name is left beyond the new one.
    EXPECT_EQ(count_colour({203 + 8 * 8 + 1, 135, 290, 146}, kSelected), 0);
    // The way back shows that the strip measured above really does catch the longer name.
    press("7");
    EXPECT_EQ(state.women[1].occupation, Occupation::Craftswoman);
    EXPECT_GT(count_colour({203 + 8 * 8 + 1, 135, 290, 146}, kSelected), 0);
}

TEST_F(RosterTest, TheNameHeadingBeepsAndTestingGoesOn) {
    state.women[1].skill1 = 1;  // a sort by any column would move her
    state.women[1].occupation = Occupation::Civilian;
    state.women[2].occupation = Occupation::Laborer;
    open();
    press(kKeyDown);
    // The heading click and the Up key in one pass: both act.
    backend.key_now(kKeyUp);
    // The helper runs a single pass, which finds the queued Up key and this click together.
    click(170, 110);
    EXPECT_EQ(backend.bell_count(), 1);
    EXPECT_EQ(pixel(0, 170, 110), kWideReleased);
    // The name is still the first woman's, padded to five characters, so the heading has sorted
    // nothing.
    EXPECT_EQ(state.women[1].name_text(), "W1   ");
    expect_list(1, 1, 16);
}

TEST_F(RosterTest, BothButtonsHeldMatchNothing) {
    open();
    // One point on each kind of target: the name, occupation and skill headings, the Up and Down
    // buttons, and the button of the first work.
    for (const auto& [x, y] : {std::pair{170, 110}, {250, 110}, {300, 110}, {490, 110}, {490, 310}, {180, 360}}) {
        const auto before = page_copy(0);
        backend.press_mouse(backend.now(), x, y, 0);
        backend.press_mouse(backend.now(), x, y, 1);
        EXPECT_EQ(pass(), RosterPass::Stay);
        backend.release_mouse(backend.now(), x, y, 0);
        backend.release_mouse(backend.now(), x, y, 1);
        // A pass with both buttons released, so the next point starts with nothing held. It must
        // not act late on the earlier press either, since the page is compared after it.
        pass();
        EXPECT_EQ(changed_area(before).x1, kScreenWidth) << x << "," << y;
    }
    EXPECT_EQ(backend.bell_count(), 0);
    EXPECT_EQ(state.women[1].name_text(), "W1   ");
    EXPECT_EQ(state.women[1].occupation, Occupation::Civilian);
}

TEST_F(RosterTest, AHeadingSortsTheColonyAndTheListStartsAgain) {
    // Skill 3 highest for woman 9, 19 (39), then 8, 18...
    open();
    // Scrolls the list away from its start, so that its return to woman 1 after the sort can be
    // seen.
    press_times(kKeyDown, 17);
    click(360, 115);  // skill 3
    EXPECT_EQ(state.women[1].skill3, 39);
    // Women with equal skill may stand in any order, so neighbours are checked for not rising.
    for (int i = 2; i <= 20; ++i) EXPECT_GE(state.women[i - 1].skill3, state.women[i].skill3) << i;
    expect_list(1, 1, 16);
    EXPECT_EQ(pixel(0, 360, 115), kSmallReleased);

    // The occupation heading sorts by the occupation's code.
    state.women[7].occupation = Occupation::Laborer;
    state.women[12].occupation = Occupation::Farmer;
    // The names are copied before the sort because it moves the records: afterwards places 7 and
    // 12 may hold other women.
    const std::string laborer(state.women[7].name_text());
    const std::string farmer(state.women[12].name_text());
    press(kKeyDown);
    click(250, 115);
    EXPECT_EQ(state.women[1].name_text(), laborer);
    EXPECT_EQ(state.women[2].name_text(), farmer);
    expect_list(1, 1, 16);
}

TEST_F(RosterTest, CloseAndEscapeRestoreTheMap) {
    // The roster is opened afresh for each way out, so the second round also shows that it can be
    // opened again after closing.
    for (const bool by_button : {true, false}) {
        open();
        if (by_button) {
            EXPECT_EQ(click(495, 115), RosterPass::Closed);
        } else {
            EXPECT_EQ(press(kKeyEscape), RosterPass::Closed);
        }
        // Everything but the week label is the clean background again.
        EXPECT_TRUE(shows_background({0, 200, 639, 479}));
        // Together the two rectangles leave out just the corner x 0 to 99, y 0 to 199, where the
        // week label is.
        EXPECT_TRUE(shows_background({100, 0, 639, 199}));
        EXPECT_TRUE(kit_mouse_visible());
        EXPECT_EQ(kit_active_page(), 0);
    }
}

TEST_F(RosterTest, TheScreenRunsUntilClosedAndDropsOtherKeys) {
    state.built_child_centers = 0;
    double t = backend.now() + 0.1;
    // One of these keys is two bytes long and begins with a zero byte, so the length is given
    // outright; taken as a plain C string it would be empty.
    for (const char* key : {"x", "\r", "0", "\0K"}) backend.key(t += 0.1, std::string_view(key, key[0] == 0 ? 2 : 1));
    backend.key(t += 0.1, kKeyDown);
    backend.key(t += 0.1, "8");
    // There is no child center, so this key is refused: it adds the advice "A" and woman 2 keeps
    // the work that the 8 gave her.
    backend.key(t += 0.1, "4");
    backend.key(t += 0.1, kKeyEscape);
    backend.key(t, "8");  // typed with the Escape: left for the main loop
    // Returns only when the roster is closed, so the whole run of keys has to be queued
    // beforehand, with an Escape in it.
    roster_screen(context);
    EXPECT_EQ(state.women[2].occupation, Occupation::Laborer);
    EXPECT_EQ(state.women[1].occupation, Occupation::Civilian);
    EXPECT_EQ(state.advice_codes, "A");
    EXPECT_TRUE(shows_background({0, 200, 639, 479}));
    EXPECT_TRUE(kit_mouse_visible());
    // The roster must stop reading at the Escape; had it gone on, this key would be gone.
    EXPECT_EQ(kit_read_key(), "8");
}

// ---- sort_roster ----------------------------------------------------------

struct SortCase {
    std::vector<std::int16_t> keys;  // skill 2 of women A, B, C...
    std::string order;               // the names after the sort
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << "to " << c.order; }

class RosterSort : public ScreenTest, public testing::WithParamInterface<SortCase> {};

TEST_P(RosterSort, ExchangesWholeRecordsHighestFirstAndNotStably) {
    const SortCase c = GetParam();
    state.women_count = static_cast<std::int16_t>(c.keys.size());
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
        Woman& w = state.women[i + 1];
        w.set_name(std::string(1, static_cast<char>('A' + i)));
        w.skill2 = c.keys[i];
        // A different age for each woman, so a sort that moved names and skills alone would be
        // caught below.
        w.age = static_cast<std::int16_t>(30 + i);  // travels with her
    }
    sort_roster(state, 2);
    std::string order;
    for (std::size_t i = 1; i <= c.keys.size(); ++i) {
        order += state.women[i].name[0];
        // The age expected follows from the letter of the name, wherever the record now stands.
        EXPECT_EQ(state.women[i].age, 30 + (state.women[i].name[0] - 'A'));
    }
    EXPECT_EQ(order, c.order);
}

// With keys 5, 5, 9 the 9 changes places with the first 5, which gives C, B, A; a stable sort
// would give C, A, B. The case with -1 and -300 shows that keys are compared as signed numbers.
INSTANTIATE_TEST_SUITE_P(Orders, RosterSort,
                         testing::Values(SortCase{{5, 5, 9}, "CBA"}, SortCase{{3, 7, 7, 1}, "BCAD"},
                                         SortCase{{-1, 2, -300}, "BAC"}, SortCase{{4}, "A"},
                                         SortCase{{1, 2, 3, 4, 5}, "EDCBA"}));

TEST_F(ScreenTest, SortByAColumnOutsideZeroToSixChangesNothing) {
    state.women[3].occupation = Occupation::Laborer;
    // A copy of the whole colony, so that a change anywhere in it would show, not just in the
    // order of the women.
    const ColonyState before = state;
    for (std::int16_t column : {-1, 7, 100}) {
        sort_roster(state, column);
        EXPECT_TRUE(state == before) << column;
    }
    // The same state with a valid column does move woman 3 to the front, so the unchanged states
    // above were not simply in order already.
    sort_roster(state, 0);
    EXPECT_EQ(state.women[1].occupation, Occupation::Laborer);
}

}  // namespace
