// SPDX-License-Identifier: GPL-3.0-or-later
// Region scrolls: the rows move inside the region, the uncovered rows are
// filled, everything outside the region stays.
#include "tests/kit/kit_fixture.h"

namespace {

using Scrolls = KitTest;

// Scrolls regions of a painted pattern and compares the screen with a prediction. Each case is run
// by kit_scroll_up or kit_scroll_down, and expected_after works out separately what a pixel should
// then hold. The remaining tests cover steps that move nothing and a region reaching past the
// screen.
struct ScrollCase {
    const char* what;
    bool up;
    int x1, y1, x2, y2, n;
};

const ScrollCase kScrolls[] = {
    {"roster list up by a row", true, 135, 135, 460, 327, 12},
    {"roster list down by a row", false, 135, 135, 460, 327, 12},
    {"up by one pixel", true, 0, 0, 639, 479, 1},
    {"down, corners swapped", false, 460, 327, 135, 135, 12},
    {"up by the whole height", true, 10, 10, 20, 19, 10},
    {"down by more than the height", false, 10, 10, 20, 19, 50},
};

// The pattern value that (x, y) should hold after the scroll.
int expected_after(const ScrollCase& c, int x, int y, int fill) {
    // Corners may come in either order, and both edges belong to the region.
    const int x1 = std::min(c.x1, c.x2), x2 = std::max(c.x1, c.x2);
    const int y1 = std::min(c.y1, c.y2), y2 = std::max(c.y1, c.y2);
    if (x < x1 || x > x2 || y < y1 || y > y2) return KitTest::pattern(x, y);
    // Finds the row this pixel came from. Scrolling 135 to 327 up by 12, row 135 comes from 147,
    // while 316 would come from 328, outside the region, and is filled.
    const int from = c.up ? y + c.n : y - c.n;
    if (from < y1 || from > y2) return fill;
    return KitTest::pattern(x, from);
}

TEST_F(Scrolls, RowsMoveAndTheUncoveredRowsAreFilled) {
    for (const ScrollCase& c : kScrolls) {
        SCOPED_TRACE(c.what);
        paint_pattern();
        if (c.up)
            kit_scroll_up(c.x1, c.y1, c.x2, c.y2, c.n, 15);
        else
            kit_scroll_down(c.x1, c.y1, c.x2, c.y2, c.n, 15);
        for (int y = 0; y < kScreenHeight; y += 1)
            for (int x = 0; x < kScreenWidth; x += 3)
                ASSERT_EQ(pixel(x, y), expected_after(c, x, y, 15)) << x << "," << y;
    }
}

TEST_F(Scrolls, NothingMovesForZeroOrNegativeSteps) {
    paint_pattern();
    kit_scroll_up(0, 0, 100, 100, 0, 15);
    kit_scroll_down(0, 0, 100, 100, -3, 15);
    EXPECT_EQ(pixel(50, 50), pattern(50, 50));
}

TEST_F(Scrolls, ARegionPartlyOffTheScreenScrollsItsVisiblePart) {
    paint_pattern();
    kit_scroll_up(600, 470, 700, 600, 2, 15);
    EXPECT_EQ(pixel(610, 470), pattern(610, 472));
    // Row 480 lies in the region but not on the screen, so nothing can move up from it and row 478
    // is filled.
    EXPECT_EQ(pixel(610, 478), 15);
    EXPECT_EQ(pixel(599, 478), pattern(599, 478));
}

}  // namespace
