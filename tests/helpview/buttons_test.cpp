// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's buttons: frames, labels, the raised and sunken looks, and the
// poll of mouse and keyboard.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "helpview/help_buttons.h"
#include "tests/helpview/viewer_fixture.h"

namespace {

using namespace viewer_test;
using viewer_layout::Box;

TEST(TrimText, RemovesOnlyOuterBlanks) {
    EXPECT_EQ(trim_text("  Game Play  "), "Game Play");
    EXPECT_EQ(trim_text("    "), "");
    EXPECT_EQ(trim_text(""), "");
    const std::string code_zero(1, '\0');
    EXPECT_EQ(trim_text(" " + code_zero + " "), code_zero);
    EXPECT_EQ(trim_text("\tTab\t"), "\tTab\t");
}

class Buttons : public ViewerScreen {};

TEST_F(Buttons, RaisedFrameBandsInTheirOrderAndColours) {
    kit_fill_box(kModeSet, 3, 10, 10, 30, 30);
    draw_bevel_frame(10, 10, 20, 20);
    EXPECT_EQ(pixel(0, 20, 30), 64);  // bottom
    EXPECT_EQ(pixel(0, 30, 20), 65);  // right
    EXPECT_EQ(pixel(0, 20, 10), 89);  // top
    EXPECT_EQ(pixel(0, 10, 20), 88);  // left
    EXPECT_EQ(pixel(0, 20, 27), 64);  // fourth line of the bottom band
    EXPECT_EQ(pixel(0, 13, 20), 88);  // fourth line of the left band
    EXPECT_EQ(pixel(0, 14, 14), 3);   // the inside is not touched
    EXPECT_EQ(pixel(0, 10, 30), 64);  // the sides stop short of the bottom band...
    EXPECT_EQ(pixel(0, 30, 10), 89);  // ...and the top band goes over the right one
    EXPECT_EQ(pixel(0, 31, 20), pattern_colour(31, 20));
    EXPECT_TRUE(kit_mouse_visible());
}

TEST_F(Buttons, RaisedButtonHasItsLabelOverAShadowOnTheBackground) {
    draw_buttons(*viewer, 1, 6);
    const Box face{29, 29, 171, 56};  // History's face inside its frame
    EXPECT_GT(count_colour(0, face, 38), 40);
    EXPECT_GT(count_colour(0, face, 84), 40);
    // Between the letters the background stays.
    EXPECT_EQ(pixel(0, 150, 50), pattern_colour(150, 50));
    // The shadow is the letters moved 2 right and 2 down: where a letter
    // pixel has no letter pixel 2 up and left of it, the shadow shows there.
    int shadow_matches = 0;
    for (int y = 32; y < 50; ++y) {
        for (int x = 32; x < 90; ++x) {
            if (pixel(0, x, y) == 84) shadow_matches += pixel(0, x - 2, y - 2) == 38 ? 1 : 0;
        }
    }
    EXPECT_GT(shadow_matches, 0);
    EXPECT_EQ(pixel(0, 25, 25), 89);
    EXPECT_EQ(pixel(0, 100, 60), 64);
}

TEST_F(Buttons, PressedButtonIsSunkenWithItsLabelMovedAndNoShadow) {
    draw_buttons(*viewer, 4, 4);
    const std::vector<std::uint8_t> raised = region(0, Box{29, 29, 171, 56});
    kit_fill_box(kModeSet, 5, 29, 29, 171, 56);  // anything inside the frame is erased
    draw_button_pressed(*viewer, 4);
    EXPECT_EQ(pixel(0, 100, 25), 64);  // top in the bottom colour
    EXPECT_EQ(pixel(0, 100, 60), 89);
    EXPECT_EQ(pixel(0, 25, 40), 65);
    EXPECT_EQ(pixel(0, 175, 40), 88);
    const Box face{29, 29, 171, 56};
    EXPECT_EQ(count_colour(0, face, 5), 0);
    EXPECT_EQ(count_colour(0, face, 84), 0);
    // The sunken letters are where the raised shadow was: at (x+7, y+7).
    int letters = 0;
    int on_raised_shadow = 0;
    for (int y = 29; y <= 56; ++y) {
        for (int x = 29; x <= 171; ++x) {
            const int i = (y - 29) * 143 + (x - 29);
            if (pixel(0, x, y) == 38) {
                ++letters;
                on_raised_shadow += raised[i] == 84 || raised[i] == 38 ? 1 : 0;
            } else {
                EXPECT_EQ(pixel(0, x, y), pattern_colour(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(letters, 40);
    EXPECT_EQ(on_raised_shadow, letters);
    // Drawn raised again, the label is as before.
    draw_buttons(*viewer, 4, 4);
    EXPECT_EQ(region(0, face), raised);
    EXPECT_TRUE(kit_mouse_visible());
}

struct KeyCase {
    const char* name;
    std::string key;
    std::string result;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class PollKeys : public ViewerScreen, public testing::WithParamInterface<KeyCase> {};

TEST_P(PollKeys, KeyChoosesItsButton) {
    draw_buttons(*viewer, 1, 6);
    backend.key_now(GetParam().key);
    EXPECT_EQ(poll_buttons(*viewer, 1, 7), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Keys, PollKeys,
                         testing::Values(KeyCase{"Escape", std::string(kKeyEscape), "##1"},
                                         KeyCase{"LowerQ", "q", "##1"}, KeyCase{"CapitalQ", "Q", "##1"},
                                         KeyCase{"LowerH", "h", "##4"}, KeyCase{"LowerE", "e", "##2"},
                                         KeyCase{"LowerS", "s", "##3"},
                                         KeyCase{"ExtendedUp", std::string(kKeyUp), "##5"},
                                         KeyCase{"ExtendedDown", std::string(kKeyDown), "##6"},
                                         // The letter of the Up key is not the Up key, and no other button's.
                                         KeyCase{"LetterP", "P", "P"}, KeyCase{"Unknown", "x", "x"},
                                         KeyCase{"Enter", std::string(kKeyEnter), std::string(kKeyEnter)},
                                         KeyCase{"ExtendedLeft", std::string(kKeyLeft), std::string(kKeyLeft)}),
                         [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(Buttons, ExtendedUpDoesNotChooseTheButtonWhoseHotKeyIsH) {
    // Up only on the History button's range: nothing answers it.
    backend.key_now(kKeyUp);
    EXPECT_EQ(poll_buttons(*viewer, 4, 4), std::string(kKeyUp));
}

TEST_F(Buttons, KeyThatMatchesNothingDrawsNothingAndDoesNotWait) {
    draw_buttons(*viewer, 1, 6);
    const std::vector<std::uint8_t> before(kit_page_pixels(0), kit_page_pixels(0) + kScreenWidth * kScreenHeight);
    backend.key_now("z");
    backend.key_now("h");
    const double start = backend.now();
    EXPECT_EQ(poll_buttons(*viewer, 1, 7), "z");
    EXPECT_LT(backend.now() - start, 0.05);
    EXPECT_EQ(std::vector<std::uint8_t>(kit_page_pixels(0), kit_page_pixels(0) + kScreenWidth * kScreenHeight), before);
    // The next key still waits.
    EXPECT_EQ(poll_buttons(*viewer, 1, 7), "##4");
}

TEST_F(Buttons, ChosenKeyPausesATenthAndDropsTheWaitingKeys) {
    backend.key_now("h");
    backend.key_now("e");
    const double start = backend.now();
    EXPECT_EQ(poll_buttons(*viewer, 1, 7), "##4");
    EXPECT_GE(backend.now() - start, 0.1);
    EXPECT_EQ(poll_buttons(*viewer, 1, 7), "");
}

struct ClickCase {
    const char* name;
    int x;
    int y;
    int button;  // 0 left, 1 right
    std::string result;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class PollClicks : public ViewerScreen, public testing::WithParamInterface<ClickCase> {};

TEST_P(PollClicks, ClickChoosesTheButtonUnderThePointer) {
    const ClickCase& c = GetParam();
    backend.click(backend.now(), c.x, c.y, c.button);
    EXPECT_EQ(poll_buttons(*viewer, 1, 7), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, PollClicks,
    testing::Values(ClickCase{"RightEdge", 175, 40, 0, "##4"}, ClickCase{"BottomEdge", 100, 60, 0, "##4"},
                    ClickCase{"LeftTopCorner", 25, 65, 0, "##2"}, ClickCase{"RightButton", 100, 120, 1, "##3"},
                    ClickCase{"PastTheRightEdge", 176, 40, 0, ""}, ClickCase{"BetweenButtons", 100, 62, 0, ""},
                    ClickCase{"UpArrow", 235, 25, 0, "##5"}, ClickCase{"DownArrowBottomEdge", 200, 96, 0, "##6"},
                    ClickCase{"NoThumbYet", 210, 120, 0, ""}),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(Buttons, ClickOutsideEveryButtonLeavesTheKeyToDecide) {
    backend.key_now("s");
    backend.click(backend.now(), 400, 300);
    EXPECT_EQ(poll_buttons(*viewer, 1, 7), "##3");
}

TEST_F(Buttons, BlankLabelIsNeverChosenAndTheLowerIndexWins) {
    define_button(*viewer, 8, 20, 20, 200, 200, "   ", "X");
    define_button(*viewer, 9, 20, 20, 200, 200, "Over", "E");
    backend.click(backend.now(), 190, 190);
    EXPECT_EQ(poll_buttons(*viewer, 8, 9), "##9");
    backend.key_now("x");
    EXPECT_EQ(poll_buttons(*viewer, 1, 9), "x");
    // Culture (2) and button 9 share "E" and the place of History: the lower index wins.
    backend.key_now("e");
    EXPECT_EQ(poll_buttons(*viewer, 1, 9), "##2");
    backend.click(backend.now(), 100, 40);
    EXPECT_EQ(poll_buttons(*viewer, 1, 9), "##4");
}

TEST_F(Buttons, HeldButtonComesBackAfterATenthOfASecond) {
    backend.press_mouse(backend.now(), 100, 40);
    const double start = backend.now();
    EXPECT_EQ(poll_buttons(*viewer, 1, 7), "##4");
    const double first = backend.now() - start;
    EXPECT_EQ(poll_buttons(*viewer, 1, 7), "##4");
    EXPECT_GE(first, 0.09);
    EXPECT_LE(first, 0.15);
    // A quick click ends the wait at its release.
    backend.release_mouse(backend.now(), 100, 40);
    poll_buttons(*viewer, 1, 7);
    backend.click(backend.now() + 0.01, 100, 80, 0, 0.02);
    const double click_start = backend.now();
    EXPECT_EQ(poll_buttons(*viewer, 1, 7), "##2");
    EXPECT_LT(backend.now() - click_start, 0.09);
}

TEST_F(Buttons, EscapeChoosesQuitWhateverTheRange) {
    backend.key_now(kKeyEscape);
    EXPECT_EQ(poll_buttons(*viewer, 5, 6), "##1");
}

}  // namespace
