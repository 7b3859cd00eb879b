// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/web/canvas_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

using namespace kit_web;

namespace {

// Checks how large the picture's canvas is shown on a page and which picture pixel a page position
// hits, with no browser involved. Named tables cover the cases that are easy to reason about;
// sweeps then run over many stage sizes, screen densities and picture pixels. The size sweep
// compares the floating-point layout with a second calculation in whole numbers, so the two must
// stay independent to be worth comparing. Sizes on the page are in CSS pixels, while the scale
// counts screen pixels.
struct LayoutCase {
    std::string name;
    double stage_width;
    double stage_height;
    double ratio;
    int scale;
    double css_width;
    double css_height;
};

// GoogleTest finds this by argument type and prints the name for a failing case, where it would
// otherwise dump the struct's bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class CanvasLayoutTest : public testing::TestWithParam<LayoutCase> {};

// The CSS size is the picture times the scale divided by the ratio: at ratio 1.5 a scale of 3
// gives 640 * 3 / 1.5 = 1280.
TEST_P(CanvasLayoutTest, LargestWholeMultipleOfScreenPixels) {
    const LayoutCase& c = GetParam();
    const CanvasLayout layout = canvas_layout_for(c.stage_width, c.stage_height, c.ratio);
    EXPECT_EQ(layout.scale, c.scale);
    EXPECT_DOUBLE_EQ(layout.css_width, c.css_width);
    EXPECT_DOUBLE_EQ(layout.css_height, c.css_height);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// HeightDecides: 1920 has room for three widths but 1000 for two heights, so the scale is 2. At
// ratio 1.5 a stage of 1280 is 1920 screen pixels, exactly three pictures, and must not round down
// to 2. The names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Stages, CanvasLayoutTest,
                         testing::Values(LayoutCase{"ExactPicture", 640, 480, 1, 1, 640, 480},
                                         LayoutCase{"JustShortOfTwice", 1279, 1000, 1, 1, 640, 480},
                                         LayoutCase{"ExactlyTwice", 1280, 960, 1, 2, 1280, 960},
                                         LayoutCase{"HeightDecides", 1920, 1000, 1, 2, 1280, 960},
                                         LayoutCase{"WidthDecides", 1300, 5000, 1, 2, 1280, 960},
                                         LayoutCase{"SmallerThanPictureStillOne", 300, 200, 1, 1, 640, 480},
                                         LayoutCase{"HighDensityScreen", 1280, 960, 2, 4, 1280, 960},
                                         LayoutCase{"RatioOneAndAHalfNoRoundingLoss", 1280, 960, 1.5, 3, 1280, 960},
                                         LayoutCase{"RatioOneAndAHalfSmall", 700, 500, 1.5, 1, 640 / 1.5, 480 / 1.5},
                                         LayoutCase{"BadRatioCountsAsOne", 1280, 960, 0, 2, 1280, 960},
                                         LayoutCase{"NotANumberStage", kNaN, 960, 1, 1, 640, 480}),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

struct PointCase {
    std::string name;
    double page_x;
    double page_y;
    PicturePoint expected;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class PagePointTest : public testing::TestWithParam<PointCase> {};

// A canvas shown twice as large, its box at (100, 50).
TEST_P(PagePointTest, MapsToThePixelShownThere) {
    const PointCase& c = GetParam();
    // The box is twice the picture, so the pixel is the distance from (100, 50) halved and rounded
    // down.
    EXPECT_EQ(picture_point_from_page(c.page_x, c.page_y, 100, 50, 1280, 960), c.expected);
}

// 101.9 is 1.9 into the box, 0.95 of a pixel, so still pixel 0; 102 is the start of pixel 1. At
// (2000, 500) x is held at 639 while y maps as usual, 450 / 2 = 225.
INSTANTIATE_TEST_SUITE_P(Points, PagePointTest,
                         testing::Values(PointCase{"TopLeftCorner", 100, 50, {0, 0}},
                                         PointCase{"WithinFirstPixel", 101.9, 51.9, {0, 0}},
                                         PointCase{"SecondPixel", 102, 52, {1, 1}},
                                         PointCase{"BottomRightPixel", 1379.5, 1009.5, {639, 479}},
                                         PointCase{"RightOfTheCanvasHeldAtEdge", 2000, 500, {639, 225}},
                                         PointCase{"LeftAboveHeldAtZero", 10, 10, {0, 0}},
                                         PointCase{"Centre", 740, 530, {320, 240}}),
                         [](const testing::TestParamInfo<PointCase>& info) { return info.param.name; });

TEST(PagePoint, FractionalScaleFromHighDensityScreen) {
    // 640x480 picture in a 426.67x320 CSS box (one screen pixel each at ratio 1.5).
    EXPECT_EQ(picture_point_from_page(213.4, 160.1, 0, 0, 640 / 1.5, 480 / 1.5), (PicturePoint{320, 240}));
}

// A box without size leaves nothing to divide by. The answer is the top left corner, not the far
// edge that clamping a huge quotient would give.
TEST(PagePoint, EmptyCanvasBoxGivesTheCorner) {
    EXPECT_EQ(picture_point_from_page(50, 50, 0, 0, 0, 0), (PicturePoint{0, 0}));
}

}  // namespace

namespace {

// Kept as a fraction so that the expected scale can be found without floating-point rounding.
struct Ratio {
    int num;
    int den;  // screen pixels per CSS pixel: num / den
};
constexpr Ratio kRatios[] = {{1, 1}, {5, 4}, {3, 2}, {2, 1}, {9, 4}, {3, 1}};

// The scale for a stage: the largest whole number of screen pixels per
// picture pixel that fits it both ways, at least 1, worked in whole numbers.
int whole_scale(int stage_width, int stage_height, Ratio r) {
    // Multiplies first and divides once, so nothing is lost on the way: 1280 at 3/2 is 3840 / 1280
    // = 3. The largest product in the sweep is 100000 * 9, well within an int.
    const int across = stage_width * r.num / (r.den * kPictureWidth);
    const int down = stage_height * r.num / (r.den * kPictureHeight);
    // A stage smaller than the picture, even one of size 0, still gets scale 1.
    return std::max(1, std::min(across, down));
}

}  // namespace

// Every stage width and height up to past four times the picture, at each
// screen density: the scale steps up exactly where a whole multiple fits.
TEST(CanvasLayout, EveryStageSizeAtEveryDensity) {
    for (const Ratio r : kRatios) {
        const double ratio = static_cast<double>(r.num) / r.den;
        for (int size = 0; size <= 2700; ++size) {
            // The other side is made so large that it never limits the scale, so width and height
            // are tested one at a time.
            for (const auto& [width, height] : {std::pair{size, 100000}, std::pair{100000, size}}) {
                const CanvasLayout layout = canvas_layout_for(width, height, ratio);
                const int scale = whole_scale(width, height, r);
                // ASSERT ends the test at the first mismatch, where EXPECT could report thousands.
                ASSERT_EQ(layout.scale, scale) << width << "x" << height << " at " << ratio;
                ASSERT_DOUBLE_EQ(layout.css_width, kPictureWidth * scale / ratio) << width << " at " << ratio;
                ASSERT_DOUBLE_EQ(layout.css_height, kPictureHeight * scale / ratio) << height << " at " << ratio;
            }
        }
    }
}

// Every picture pixel at each layout: a point just inside either edge of
// the pixel as shown maps to it, whatever the scale and density.
TEST(PagePoint, EveryPicturePixelAtEveryLayout) {
    // An offset with a fraction, so that forgetting to subtract the canvas position, or rounding
    // it, shows up.
    constexpr double kLeft = 37.5;
    constexpr double kTop = 12.0;
    for (const Ratio r : kRatios) {
        const double ratio = static_cast<double>(r.num) / r.den;
        for (const int scale : {1, 2, 3, 5}) {
            const double pixel = scale / ratio;  // CSS pixels per picture pixel
            const double width = kPictureWidth * pixel;
            const double height = kPictureHeight * pixel;
            for (int x = 0; x < kPictureWidth; ++x) {
                // Walks the diagonal instead of the full area: y grows by at most one per step and
                // reaches 639 * 480 / 640 = 479, so each column and each row is still visited.
                const int y = x * kPictureHeight / kPictureWidth;
                // Just inside the edges, since a point exactly on an edge could fall to either
                // side through rounding.
                for (const double inside : {0.02, 0.98}) {
                    // With scale 3 and ratio 1.5 a picture pixel is 2 CSS pixels wide; column 10
                    // is then probed at 37.5 + 10.02 * 2 = 57.54 and must come back as 10.
                    const PicturePoint got = picture_point_from_page(
                        kLeft + (x + inside) * pixel, kTop + (y + inside) * pixel, kLeft, kTop, width, height);
                    ASSERT_EQ(got, (PicturePoint{x, y}))
                        << "pixel " << x << "," << y << " at scale " << scale << ", ratio " << ratio;
                }
            }
        }
    }
}
