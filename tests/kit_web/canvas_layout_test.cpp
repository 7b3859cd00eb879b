// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/web/canvas_layout.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace kit_web;

namespace {

struct LayoutCase {
    std::string name;
    double stage_width;
    double stage_height;
    double ratio;
    int scale;
    double css_width;
    double css_height;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class CanvasLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(CanvasLayoutTest, LargestWholeMultipleOfScreenPixels) {
    const LayoutCase& c = GetParam();
    const CanvasLayout layout = canvas_layout_for(c.stage_width, c.stage_height, c.ratio);
    EXPECT_EQ(layout.scale, c.scale);
    EXPECT_DOUBLE_EQ(layout.css_width, c.css_width);
    EXPECT_DOUBLE_EQ(layout.css_height, c.css_height);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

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
    EXPECT_EQ(picture_point_from_page(c.page_x, c.page_y, 100, 50, 1280, 960), c.expected);
}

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

TEST(PagePoint, EmptyCanvasBoxGivesTheCorner) {
    EXPECT_EQ(picture_point_from_page(50, 50, 0, 0, 0, 0), (PicturePoint{0, 0}));
}

}  // namespace
