// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse: range clamping, the quick-click latch, handling on and off, the
// cursor definition and where the pointer lands in presented frames.
#include <array>

#include "tests/kit/kit_fixture.h"

namespace {

using Mouse = KitTest;

// Limits are inclusive at both ends, so 700,470 is held at 639,459 and -5,-5 at 0,0.
TEST_F(Mouse, RangeKeepsThePointerInside) {
    kit_mouse_range(0, 0, 639, 459);
    backend.move_mouse(0, 700, 470);
    KitMouse m = kit_mouse_status();
    EXPECT_EQ(m.x, 639);
    EXPECT_EQ(m.y, 459);
    backend.move_mouse(0, -5, -5);
    kit_wait_retrace(1);
    m = kit_mouse_status();
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.y, 0);

    kit_mouse_range(300, 200, 100, 50);  // corners in any order; the pointer moves inside
    // No move is queued here. The range alone brings the pointer from 0,0 into x 100 to 300 and y
    // 50 to 200, which puts it on the nearest corner.
    m = kit_mouse_status();
    EXPECT_EQ(m.x, 100);
    EXPECT_EQ(m.y, 50);
}

// The fixture resets the kit before each test, so this is the state before any range or event:
// half of 640 by 480.
TEST_F(Mouse, StartsInTheMiddleWithNoButtons) {
    const KitMouse m = kit_mouse_status();
    EXPECT_EQ(m.x, 320);
    EXPECT_EQ(m.y, 240);
    EXPECT_EQ(m.buttons, 0);
}

TEST_F(Mouse, QuickClickIsReportedOnceAsHeld) {
    kit_mouse_status();
    backend.click(0.05, 10, 20, 0, 0.02);  // down and up between two reads
    // The press at 0.05 and the release at 0.07 both fall inside these ten retraces (about 0.167
    // s), so by the next read the button is already up and only the latch can report it.
    kit_wait_retrace(10);
    KitMouse m = kit_mouse_status();
    EXPECT_EQ(m.buttons, 1);
    EXPECT_EQ(m.x, 10);
    EXPECT_EQ(m.y, 20);
    // No new event arrives in this wait; the read before it used up the latch.
    kit_wait_retrace(10);
    EXPECT_EQ(kit_mouse_status().buttons, 0);
}

// A quick click between two reads, then the pointer moved on: the click is
// where it was pressed (a menu button), not where the pointer went (the map).
// A button still held reports where the pointer is now, as a drag does.
TEST_F(Mouse, AClickIsReportedWhereItWasPressed) {
    struct Case {
        const char* what;
        bool released;
        int x, y;  // what the read reports
    };
    const Case cases[] = {
        {"clicked, then moved", true, 10, 20},
        {"pressed, then moved with the button held", false, 300, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kit_mouse_status();
        // Event times are offsets from now because the clock runs on from one case to the next.
        // All of them, up to 0.06, fit in the ten-retrace wait.
        backend.move_mouse(backend.now() + 0.01, 10, 20);
        backend.press_mouse(backend.now() + 0.02, 10, 20, 0);
        if (c.released) backend.release_mouse(backend.now() + 0.04, 10, 20, 0);
        backend.move_mouse(backend.now() + 0.06, 300, 400);
        kit_wait_retrace(10);
        const KitMouse m = kit_mouse_status();
        EXPECT_EQ(m.buttons, 1);
        EXPECT_EQ(m.x, c.x);
        EXPECT_EQ(m.y, c.y);
        // The next read is where the pointer is.
        if (!c.released) backend.release_mouse(backend.now() + 0.01, 300, 400, 0);
        // In the released case nothing new is queued, so the following read shows that the press
        // position held for one report and then gave way to the pointer's own place.
        kit_wait_retrace(10);
        const KitMouse after = kit_mouse_status();
        EXPECT_EQ(after.buttons, 0);
        EXPECT_EQ(after.x, 300);
        EXPECT_EQ(after.y, 400);
    }
}

// The status is a bit mask: backend button 0 gives 1 and button 1 gives 2, so both held read 3,
// and each release clears just its own bit.
TEST_F(Mouse, HeldButtonsAreReportedUntilReleased) {
    backend.press_mouse(0, 10, 10, 1);  // right
    EXPECT_EQ(kit_mouse_status().buttons, 2);
    backend.press_mouse(0.1, 10, 10, 0);
    kit_wait_retrace(10);
    EXPECT_EQ(kit_mouse_status().buttons, 3);
    backend.release_mouse(0.2, 10, 10, 1);
    kit_wait_retrace(10);
    EXPECT_EQ(kit_mouse_status().buttons, 1);
    backend.release_mouse(0.4, 10, 10, 0);
    kit_wait_retrace(20);
    EXPECT_EQ(kit_mouse_status().buttons, 0);
}

TEST_F(Mouse, TextModeEndsMouseHandlingAndStartResumesIt) {
    kit_mouse_show();
    kit_text_mode();
    EXPECT_FALSE(kit_mouse_visible());
    backend.press_mouse(0, 5, 5);
    EXPECT_EQ(kit_mouse_status().buttons, 0);
    kit_mouse_start();
    backend.press_mouse(0, 7, 7);
    kit_wait_retrace(1);
    const KitMouse m = kit_mouse_status();
    EXPECT_EQ(m.buttons, 1);
    EXPECT_EQ(m.x, 7);
}

// Visibility is a flag, not a depth: one show undoes two hides, and one hide undoes two shows.
TEST_F(Mouse, ShowAndHideAreNotCounted) {
    kit_mouse_hide();
    kit_mouse_hide();
    kit_mouse_show();
    EXPECT_TRUE(kit_mouse_visible());
    kit_mouse_show();
    kit_mouse_hide();
    EXPECT_FALSE(kit_mouse_visible());
}

// A cursor whose only visible pixels are its top-left (200) and bottom-right (201).
std::array<std::uint8_t, 386> corner_cursor(int hot_x, int hot_y) {
    // Two hot spot bytes, then 16 x 24 = 384 pixels row by row, 386 in all. The last pixel is at 2
    // + 23 * 16 + 15 = 385. Colour 255 is transparent.
    std::array<std::uint8_t, 386> def{};
    def.fill(255);
    def[0] = static_cast<std::uint8_t>(hot_x);
    def[1] = static_cast<std::uint8_t>(hot_y);
    def[2] = 200;
    def[385] = 201;
    return def;
}

struct CursorCase {
    const char* what;
    std::size_t size;
    int hot_x, hot_y;
    bool accepted;
};

// The hot spot must lie in the cell, x 0 to 15 and y 0 to 23, and the size must match exactly; the
// cases stand on both sides of each limit.
const CursorCase kCursorCases[] = {
    {"hot spot top left", 386, 0, 0, true},
    {"hot spot bottom right", 386, 15, 23, true},
    {"hot spot x 16", 386, 16, 0, false},
    {"hot spot y 24", 386, 0, 24, false},
    {"one byte short", 385, 0, 0, false},
    {"one byte over", 387, 0, 0, false},
    {"empty", 0, 0, 0, false},
};

TEST_F(Mouse, CursorDefinitionsAreAcceptedOrRefusedWhole) {
    for (const CursorCase& c : kCursorCases) {
        SCOPED_TRACE(c.what);
        // Resetting the kit brings the arrow back. Without it a refused case would still show the
        // invisible cursor accepted before it.
        kit_use_backend(backend);
        std::vector<std::uint8_t> def(c.size, 255);
        // The empty definition has no hot spot bytes to write.
        if (c.size >= 2) {
            def[0] = static_cast<std::uint8_t>(c.hot_x);
            def[1] = static_cast<std::uint8_t>(c.hot_y);
        }
        EXPECT_EQ(kit_mouse_cursor(def), c.accepted);
        // An accepted all-255 cursor is invisible; a refused one leaves the arrow.
        kit_fill_box(kModeSet, 5, 0, 0, 639, 479);
        kit_mouse_show();
        backend.move_mouse(backend.now(), 100, 100);
        kit_wait_retrace(1);
        // 5 is the box seen through the invisible cursor; 0 is the arrow's black tip.
        EXPECT_EQ(backend.frame_pixel(100, 100), c.accepted ? 5 : 0);
    }
}

TEST_F(Mouse, HotSpotDecidesWhichPixelSitsAtThePosition) {
    kit_mouse_show();
    backend.move_mouse(0, 100, 100);

    ASSERT_TRUE(kit_mouse_cursor(corner_cursor(0, 0)));
    kit_wait_retrace(1);
    EXPECT_EQ(backend.frame_pixel(100, 100), 200);
    // The far corner lies 15 across and 23 down from the hot spot: 100 + 15, 100 + 23.
    EXPECT_EQ(backend.frame_pixel(115, 123), 201);

    ASSERT_TRUE(kit_mouse_cursor(corner_cursor(15, 23)));
    kit_wait_retrace(1);
    EXPECT_EQ(backend.frame_pixel(100, 100), 201);
    // With the hot spot at the far corner the cell starts at 100 - 15, 100 - 23. The pointer has
    // not moved, so the new definition alone changes the frame.
    EXPECT_EQ(backend.frame_pixel(85, 77), 200);
    EXPECT_EQ(pixel(0, 100, 100), 0) << "the pointer is never drawn into the page";
}

TEST_F(Mouse, DefaultArrowHasItsTipAtThePosition) {
    // Another cursor goes in first, so that the default has something to replace.
    ASSERT_TRUE(kit_mouse_cursor(corner_cursor(3, 3)));
    kit_mouse_default_cursor();
    // An untouched page is colour 0, like the arrow's outline; filling it with 5 tells the two
    // apart.
    kit_fill_box(kModeSet, 5, 0, 0, 639, 479);
    kit_mouse_show();
    backend.move_mouse(0, 50, 50);
    kit_wait_retrace(1);
    EXPECT_EQ(backend.frame_pixel(50, 50), 0) << "black outline at the tip";
    EXPECT_EQ(backend.frame_pixel(52, 56), 15) << "white inside";
    EXPECT_EQ(backend.frame_pixel(49, 50), 5);
    EXPECT_EQ(backend.frame_pixel(65, 50), 5) << "transparent around it";
}

// In each corner just one pixel of the cell is on the screen: its first at 639,479, then its last
// at 0,0, where the cell starts at -15,-23.
TEST_F(Mouse, PointerIsClippedAtTheScreenEdge) {
    ASSERT_TRUE(kit_mouse_cursor(corner_cursor(0, 0)));
    kit_mouse_show();
    backend.move_mouse(0, 639, 479);
    kit_wait_retrace(1);
    EXPECT_EQ(backend.frame_pixel(639, 479), 200);
    ASSERT_TRUE(kit_mouse_cursor(corner_cursor(15, 23)));
    backend.move_mouse(0, 0, 0);
    kit_wait_retrace(1);
    EXPECT_EQ(backend.frame_pixel(0, 0), 201);
}

// The kit starts with the pointer hidden and nothing here shows it, so the frame keeps the page's
// 0 where the cursor would put 200.
TEST_F(Mouse, HiddenPointerIsNotComposed) {
    ASSERT_TRUE(kit_mouse_cursor(corner_cursor(0, 0)));
    backend.move_mouse(0, 100, 100);
    kit_wait_retrace(1);
    EXPECT_EQ(backend.frame_pixel(100, 100), 0);
}

TEST_F(Mouse, WheelNotchesAddUpUntilRead) {
    EXPECT_EQ(kit_mouse_wheel(), 0);
    backend.turn_wheel(0.1, 1);
    backend.turn_wheel(0.1, 2);
    backend.turn_wheel(0.1, -1);
    kit_delay(0.2);
    EXPECT_EQ(kit_mouse_wheel(), 2) << "up three, down one";
    EXPECT_EQ(kit_mouse_wheel(), 0) << "a read takes them";
    // The sum is signed and starts again from 0 after a read.
    backend.turn_wheel(backend.now(), -4);
    EXPECT_EQ(kit_mouse_wheel(), -4);
}

TEST_F(Mouse, WheelIsDroppedWhileHandlingIsOff) {
    kit_text_mode();
    backend.turn_wheel(0, 3);
    EXPECT_EQ(kit_mouse_wheel(), 0);
    // Starting again does not bring back the three notches; counting begins with the next turn.
    kit_mouse_start();
    EXPECT_EQ(kit_mouse_wheel(), 0) << "turned while off: gone";
    backend.turn_wheel(backend.now(), 1);
    EXPECT_EQ(kit_mouse_wheel(), 1);
}

TEST_F(Mouse, WheelReadsArePacedLikeTheOtherPolls) {
    for (int i = 0; i < 7; ++i) kit_mouse_wheel();
    // The first poll does not wait and the other six wait a sixtieth each.
    EXPECT_NEAR(backend.now(), 6.0 / 60.0, 1e-9);
}

}  // namespace
