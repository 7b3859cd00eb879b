// SPDX-License-Identifier: GPL-3.0-or-later
// The advice screen: the hints of the advice codes present, each once at its
// own row, or the welcome text; the codes used up; closing on a key or OK.
#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <string>

#include "screens/advice_texts.h"
#include "screens/screens.h"
#include "tests/screens/info_screens_fixture.h"

namespace {

using namespace info_screens_test;
using namespace advice_layout;

// The text rows lie between the panel's bevels, above the OK face.
constexpr int kRowLeft = 124;
constexpr int kRowRight = 515;

class AdviceScreen : public InfoScreenTest {
protected:
    AdviceScreen() : InfoScreenTest("advice") {}

    // Opens the screen with the codes and closes it with a key.
    void open_with(const std::string& codes) {
        game.state.advice_codes = codes;
        backend.key(soon(0.5), "x");
        ScreenContext context = game.screen_context();
        advice_screen(context);
    }

    // Every pixel of a text row is the panel's face colour.
    static testing::AssertionResult row_empty(const Page& page, int row) {
        // A line of text with its shadow is 15 pixels high; row 18's would end above the OK face.
        return only_colour(page, kRowLeft, tile_grid::tile_top(row), kRowRight, tile_grid::tile_top(row) + 14,
                           panel_colour::kFace);
    }
};

struct HintCase {
    const char* codes;
    std::set<char> shown;
    const char* screenshot;  // nullptr: none
};
void PrintTo(const HintCase& c, std::ostream* out) { *out << "codes " << c.codes; }

class AdviceHints : public AdviceScreen, public testing::WithParamInterface<HintCase> {};

TEST_P(AdviceHints, EachCodePresentShowsItsHintOnceAtItsRow) {
    const HintCase& c = GetParam();
    if (c.screenshot != nullptr) {
        backend.move_mouse(soon(0.0), 470, 440);
        watcher.shoot_at_next_key(screenshot(c.screenshot));
    }
    open_with(c.codes);
    const Page& seen = seen_at_last_key();
    for (const Hint& hint : kHints) {
        if (c.shown.count(hint.code) != 0) {
            EXPECT_TRUE(shows_text_at_tile(seen, hint.text, kTextColumn, hint.row, hint.colour));
        } else {
            EXPECT_TRUE(row_empty(seen, hint.row)) << "row " << hint.row;
        }
    }
    EXPECT_TRUE(game.state.advice_codes.empty());
    EXPECT_TRUE(shows_sheet_block(seen, sheet_region(SheetRegion::OkFace), kOkX, kOkY));
}

INSTANTIATE_TEST_SUITE_P(Codes, AdviceHints,
                         testing::Values(HintCase{"AA7", {'7', 'A'}, nullptr},
                                         // Every code, out of order and repeated, with characters that are no code.
                                         HintCase{"DCBA9x87654321?1D",
                                                  {'1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D'},
                                                  "advice-hints.png"},
                                         HintCase{"zE0", {}, nullptr}));

TEST_F(AdviceScreen, NoAdviceShowsTheWelcomeTextEveryTime) {
    backend.move_mouse(soon(0.0), 470, 440);
    watcher.shoot_at_next_key(screenshot("advice-welcome.png"));
    for (int opening = 0; opening < 2; ++opening) {
        open_with("");
        const Page& seen = seen_at_last_key();
        for (const WelcomeLine& line : kWelcome) {
            EXPECT_TRUE(shows_text_at_tile(seen, line.text, kTextColumn, line.row, line.colour)) << opening;
        }
        EXPECT_TRUE(row_empty(seen, 8));
        EXPECT_TRUE(row_empty(seen, 17));
        EXPECT_TRUE(game.state.advice_codes.empty());
    }
    // The text as the player reads it, leading blanks included.
    EXPECT_EQ(kWelcome[2].text, "   You have started a new game that");
    EXPECT_EQ(kWelcome[6].text, "   Get the women working together");
}

TEST_F(AdviceScreen, PanelIsRestoredOnClosing) {
    const Page before = copy_page(0);
    open_with("1");
    const Page& seen = seen_at_last_key();
    EXPECT_TRUE(only_colour(seen, 124, 94, 515, 99, panel_colour::kFace));
    EXPECT_EQ(at(seen, 300, 90), panel_colour::kTop);
    EXPECT_EQ(at(seen, 120, 300), panel_colour::kLeft);
    EXPECT_EQ(at(seen, 519, 389), panel_colour::kBottom);
    EXPECT_EQ(copy_page(0), before);
    EXPECT_TRUE(kit_mouse_visible());
}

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

class AdviceClosing : public AdviceScreen, public testing::WithParamInterface<CloseCase> {};

TEST_P(AdviceClosing, OnlyTheOkAreaOrAKeyCloses) {
    const CloseCase& c = GetParam();
    const double key_at = soon(2.0);
    backend.click(soon(0.5), c.x, c.y, c.button);
    backend.key(key_at, "k");
    game.state.advice_codes = "7";
    ScreenContext context = game.screen_context();
    advice_screen(context);
    if (c.closes) {
        EXPECT_LT(backend.now(), key_at);
        EXPECT_EQ(kit_read_key(), "") << "the key was still waiting";
        EXPECT_EQ(backend.pending_events(), 1u);
    } else {
        EXPECT_GE(backend.now(), key_at - 1e-9);
        EXPECT_EQ(backend.pending_events(), 0u);
    }
    EXPECT_TRUE(game.state.advice_codes.empty());
}

INSTANTIATE_TEST_SUITE_P(Clicks, AdviceClosing,
                         testing::Values(CloseCase{280, 357, 0, true}, CloseCase{360, 384, 0, true},
                                         CloseCase{320, 370, 0, true}, CloseCase{279, 370, 0, false},
                                         CloseCase{361, 370, 0, false}, CloseCase{320, 356, 0, false},
                                         CloseCase{320, 385, 0, false}, CloseCase{320, 370, 1, false},
                                         CloseCase{200, 200, 0, false}));

}  // namespace
