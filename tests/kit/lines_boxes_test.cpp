// SPDX-License-Identifier: GPL-3.0-or-later
// Lines with both ends, clipping, outlines, filled boxes and the bevelled
// panel that the screens build from them.
#include <cstdlib>
#include <random>
#include <set>
#include <utility>

#include "tests/kit/kit_fixture.h"

namespace {

using LinesBoxes = KitTest;

// Lines, outlines and boxes are drawn on the active page and judged by counting the pixels of one
// colour and probing single ones. The count catches stray or missing pixels that a probe would
// miss, but old pixels of the same colour would spoil it, so loops clear the page first. A second
// line walk that visits the whole line serves as the measure for random lines, and a panel built
// from overlapping lines depends on its drawing order.
int count_colour(std::uint8_t colour) {
    int n = 0;
    const std::uint8_t* page = kit_page_pixels(kit_active_page());
    for (std::size_t i = 0; i < static_cast<std::size_t>(kScreenWidth) * kScreenHeight; ++i) n += page[i] == colour;
    return n;
}

struct LineCase {
    const char* what;
    int x1, y1, x2, y2;
    int pixels;  // drawn on the screen
};

// A line has one pixel per step on its longer axis, plus one: (100, 100) to (103, 120) gives 20 +
// 1 = 21. From -10 to 9 only x = 0 to 9 shows, 10 pixels. The last case spans 4,000,000,000 steps,
// more than a 32-bit int holds.
const LineCase kLines[] = {
    {"horizontal", 10, 20, 30, 20, 21},
    {"vertical", 5, 5, 5, 40, 36},
    {"diagonal", 0, 0, 9, 9, 10},
    {"steep", 100, 100, 103, 120, 21},
    {"backwards", 30, 20, 10, 25, 21},
    {"single point", 7, 7, 7, 7, 1},
    {"crossing the left edge", -10, 50, 9, 50, 10},
    {"wholly off the screen", -50, -5, -1, -5, 0},
    {"across the whole screen from far away", -2'000'000'000, 240, 2'000'000'000, 240, 640},
};

TEST_F(LinesBoxes, LinesDrawBothEndsAndClip) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.what);
        kit_fill_box(kModeSet, 0, 0, 0, 639, 479);
        kit_draw_line(kModeSet, 12, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(count_colour(12), c.pixels);
        // The pixel helper does no range check, so an end is probed only when it lies on the
        // screen.
        if (c.x1 >= 0 && c.x1 < kScreenWidth && c.y1 >= 0 && c.y1 < kScreenHeight) {
            EXPECT_EQ(pixel(c.x1, c.y1), 12);
        }
        if (c.x2 >= 0 && c.x2 < kScreenWidth && c.y2 >= 0 && c.y2 < kScreenHeight) {
            EXPECT_EQ(pixel(c.x2, c.y2), 12);
        }
    }
}

// The plain walk of every step, for comparing the clipped walk with.
std::set<std::pair<int, int>> reference_line(int x1, int y1, int x2, int y2) {
    std::set<std::pair<int, int>> on_screen;
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    auto keep = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight) on_screen.insert({x, y});
    };
    // The longer axis moves one pixel per step, so no pixel repeats and the set's size is the
    // pixel count.
    if (dx >= dy) {
        // d tells when to step in y; at 0 the line stays on its row. From (30, 20) to (10, 25), dx
        // = 20 and dy = 5: d starts at -10, goes to 0, then 10, so y becomes 21 after the third
        // pixel.
        int d = 2 * dy - dx, y = y1;
        for (int i = 0, x = x1; i <= dx; ++i, x += sx) {
            keep(x, y);
            if (d > 0) {
                y += sy;
                d -= 2 * dx;
            }
            d += 2 * dy;
        }
    } else {
        int d = 2 * dx - dy, x = x1;
        for (int i = 0, y = y1; i <= dy; ++i, y += sy) {
            keep(x, y);
            if (d > 0) {
                x += sx;
                d -= 2 * dy;
            }
            d += 2 * dx;
        }
    }
    return on_screen;
}

TEST_F(LinesBoxes, ClippedLinesKeepThePixelsOfTheWholeLine) {
    std::mt19937 random(2024);
    // The range reaches well past the screen on all sides, so lines can start off it, cross it or
    // miss it.
    std::uniform_int_distribution<int> coordinate(-1500, 2100);
    for (int n = 0; n < 300; ++n) {
        const int x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random), y2 = coordinate(random);
        kit_fill_box(kModeSet, 0, 0, 0, 639, 479);
        kit_draw_line(kModeSet, 1, x1, y1, x2, y2);
        const auto expected = reference_line(x1, y1, x2, y2);
        // Equal counts plus a hit on each expected pixel mean that the two sets are the same.
        ASSERT_EQ(count_colour(1), static_cast<int>(expected.size())) << x1 << "," << y1 << " " << x2 << "," << y2;
        for (const auto& [x, y] : expected) ASSERT_EQ(pixel(x, y), 1) << x << "," << y;
    }
}

TEST_F(LinesBoxes, ModeZeroDrawsNothing) {
    kit_draw_line(kModeNone, 9, 0, 0, 100, 100);
    kit_draw_rect(kModeNone, 9, 0, 0, 100, 100);
    kit_fill_box(kModeNone, 9, 0, 0, 100, 100);
    EXPECT_EQ(count_colour(9), 0);
}

TEST_F(LinesBoxes, RectIsAnInclusiveOutlineWithCornersInAnyOrder) {
    for (const auto& [x1, y1, x2, y2] : {std::array{10, 10, 20, 15}, std::array{20, 15, 10, 10}}) {
        kit_fill_box(kModeSet, 0, 0, 0, 639, 479);
        kit_draw_rect(kModeSet, 4, x1, y1, x2, y2);
        // 11 pixels along the top and the bottom, and 4 more on each side, since the corners
        // belong to the rows.
        EXPECT_EQ(count_colour(4), 2 * 11 + 2 * 4);
        EXPECT_EQ(pixel(10, 10), 4);
        EXPECT_EQ(pixel(20, 15), 4);
        EXPECT_EQ(pixel(15, 12), 0);
    }
}

TEST_F(LinesBoxes, FillBoxIsInclusiveAndClipped) {
    kit_fill_box(kModeSet, 6, 30, 40, 20, 35);  // corners swapped
    EXPECT_EQ(count_colour(6), 11 * 6);
    kit_fill_box(kModeSet, 0, 0, 0, 639, 479);
    // Columns and rows 0 to 5 are on the screen: 6 * 6 = 36.
    kit_fill_box(kModeSet, 6, -10, -10, 5, 5);
    EXPECT_EQ(count_colour(6), 36);
    kit_fill_box(kModeSet, 6, 700, 500, 800, 600);
    EXPECT_EQ(count_colour(6), 36);
}

// The game's bevelled panel: a face, then four lines per edge; later edges
// overwrite earlier ones on the corner diagonals.
void bevel_panel(int x1, int y1, int x2, int y2) {
    kit_fill_box(kModeSet, 87, x1, y1, x2, y2);
    kit_draw_line(kModeSet, 89, x1, y1, x2, y1);
    // Each line further in is one pixel shorter at both ends, so the edges meet on diagonals.
    for (int i = 1; i <= 3; ++i) kit_draw_line(kModeSet, 89, x1 + i, y1 + i, x2 - i, y1 + i);
    kit_draw_line(kModeSet, 88, x1, y1, x1, y2);
    for (int i = 1; i <= 3; ++i) kit_draw_line(kModeSet, 88, x1 + i, y1 + i, x1 + i, y2 - i);
    kit_draw_line(kModeSet, 65, x2, y1, x2, y2);
    for (int i = 1; i <= 3; ++i) kit_draw_line(kModeSet, 65, x2 - i, y1 + i, x2 - i, y2 - i);
    // The bottom edge comes last and so owns both lower corners: (183, 336) turns from 88 to 64.
    kit_draw_line(kModeSet, 64, x1, y2, x2, y2);
    for (int i = 1; i <= 3; ++i) kit_draw_line(kModeSet, 64, x1 + i, y2 - i, x2 - i, y2 - i);
}

TEST_F(LinesBoxes, BevelPanelHasFourPixelEdgesAndItsDiagonals) {
    bevel_panel(180, 220, 459, 339);
    struct Probe {
        int x, y, colour;
    };
    const Probe probes[] = {
        {300, 220, 89}, {300, 223, 89}, {300, 224, 87},                 // top edge, then the face
        {180, 280, 88}, {183, 280, 88}, {184, 280, 87},                 // left
        {459, 280, 65}, {456, 280, 65}, {455, 280, 87},                 // right
        {300, 339, 64}, {300, 336, 64}, {300, 335, 87},                 // bottom
        {180, 220, 88}, {183, 223, 88},                                 // top-left diagonal: left colour
        {459, 220, 65}, {456, 223, 65},                                 // top-right: right colour
        {180, 339, 64}, {459, 339, 64}, {183, 336, 64},                 // bottom corners: bottom colour
        {179, 280, 0},  {460, 280, 0},  {300, 219, 0},  {300, 340, 0},  // nothing outside
    };
    for (const Probe& p : probes) EXPECT_EQ(pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

}  // namespace
