// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/picture_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

using namespace kit;

namespace {

struct FitCase {
    std::string name;
    int target_width, target_height;
    PictureLook look;
    PictureFit expected;  // x, y, width, height, whole_scale
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class PictureFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(PictureFitTest, Geometry) {
    const FitCase& c = GetParam();
    EXPECT_EQ(picture_fit_for(c.target_width, c.target_height, c.look), c.expected);
}

constexpr PictureLook kFit = PictureLook::Fitted;
constexpr PictureLook kExact = PictureLook::ExactPixels;

INSTANTIATE_TEST_SUITE_P(
    Targets, PictureFitTest,
    testing::Values(
        // Fitted: the 4:3 box that fills the narrower side, enlarged first by the next whole number.
        FitCase{"Fitted1280x800", 1280, 800, kFit, {107, 0, 1066, 800, 2}},
        FitCase{"Fitted1366x768", 1366, 768, kFit, {171, 0, 1024, 768, 2}},
        FitCase{"Fitted1920x1080", 1920, 1080, kFit, {240, 0, 1440, 1080, 3}},
        FitCase{"FittedTallPhone", 390, 844, kFit, {0, 276, 390, 292, 1}},
        FitCase{"FittedExactlyTwice", 1280, 960, kFit, {0, 0, 1280, 960, 2}},
        FitCase{"FittedPicture", 640, 480, kFit, {0, 0, 640, 480, 1}},
        // Exact pixels: whole multiples, as in a window.
        FitCase{"Exact1280x800", 1280, 800, kExact, {320, 160, 640, 480, 1}},
        FitCase{"Exact1920x1080", 1920, 1080, kExact, {320, 60, 1280, 960, 2}},
        FitCase{"ExactJustShortOfTwice", 1279, 959, kExact, {319, 239, 640, 480, 1}},
        // Smaller than the picture: shrunk whole in both looks, never cropped.
        FitCase{"ShrunkFitted", 320, 240, kFit, {0, 0, 320, 240, 1}},
        FitCase{"ShrunkExact", 390, 844, kExact, {0, 276, 390, 292, 1}},
        FitCase{"NoTargetAtAll", 0, -5, kFit, {0, 0, 1, 1, 1}}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST(PictureFit, ExactOnlyWhenShownAsAWholeMultiple) {
    EXPECT_TRUE(picture_fit_for(1920, 1080, kExact).exact());
    EXPECT_TRUE(picture_fit_for(1280, 960, kFit).exact());
    EXPECT_FALSE(picture_fit_for(1920, 1080, kFit).exact());
    EXPECT_FALSE(picture_fit_for(390, 844, kFit).exact());
}

struct PointCase {
    std::string name;
    int target_width, target_height;
    PictureLook look;
    double x, y;
    FitPoint expected;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class FitPointTest : public testing::TestWithParam<PointCase> {};

TEST_P(FitPointTest, MapsToThePixelShownThere) {
    const PointCase& c = GetParam();
    EXPECT_EQ(picture_point_in_fit(c.x, c.y, picture_fit_for(c.target_width, c.target_height, c.look)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Points, FitPointTest,
                         testing::Values(
                             // Fitted 1440x1080 at (240, 0): 2.25 target pixels a picture pixel.
                             PointCase{"FittedTopLeft", 1920, 1080, kFit, 240, 0, {0, 0}},
                             PointCase{"FittedWithinFirstPixel", 1920, 1080, kFit, 242.2, 2.2, {0, 0}},
                             PointCase{"FittedSecondPixel", 1920, 1080, kFit, 242.3, 2.3, {1, 1}},
                             PointCase{"FittedCentre", 1920, 1080, kFit, 960, 540, {320, 240}},
                             PointCase{"FittedBottomRight", 1920, 1080, kFit, 1679.9, 1079.9, {639, 479}},
                             PointCase{"FittedLeftBarHeldAtEdge", 1920, 1080, kFit, 100, 500, {0, 222}},
                             // Exact 1280x960 at (320, 60).
                             PointCase{"ExactFirstPixel", 1920, 1080, kExact, 321, 61, {0, 0}},
                             PointCase{"ExactSecondPixel", 1920, 1080, kExact, 322, 62, {1, 1}},
                             PointCase{"ExactBottomRight", 1920, 1080, kExact, 1599, 1019, {639, 479}},
                             PointCase{"ExactBelowHeldAtEdge", 1920, 1080, kExact, 5000, 5000, {639, 479}},
                             // Shrunk 390x292 at (0, 276) on a phone: a tap at its middle is the picture's middle.
                             PointCase{"ShrunkCentre", 390, 844, kFit, 195, 276 + 146, {320, 240}},
                             PointCase{"ShrunkTopLeft", 390, 844, kFit, 0, 276, {0, 0}},
                             PointCase{"ShrunkAboveHeldAtEdge", 390, 844, kFit, 10, 20, {16, 0}}),
                         [](const testing::TestParamInfo<PointCase>& info) { return info.param.name; });

TEST(FitPoint, EmptyOrBrokenBoxGivesTheCorner) {
    EXPECT_EQ(picture_point_in_box(50, 50, 0, 0, 0, 0), (FitPoint{0, 0}));
    EXPECT_EQ(picture_point_in_box(50, 50, 0, 0, -3, 1.0 / 0.0), (FitPoint{0, 0}));
}

TEST(FitPoint, FractionalCssBoxOfAHighDensityScreen) {
    // 640x480 screen pixels at 1.5 of them a CSS pixel: a 426.67x320 CSS box.
    EXPECT_EQ(picture_point_in_box(213.4, 160.1, 0, 0, 640 / 1.5, 480 / 1.5), (FitPoint{320, 240}));
}

}  // namespace

// Every target width and height up to past four times the picture, in both
// looks: the fitted picture fills one side with its shape kept, centred and
// inside the target, enlarged first by the next whole number; exact pixels
// step up exactly where a whole multiple fits, and shrink only below one.
TEST(PictureFit, EveryTargetSizeInBothLooks) {
    for (int size = 0; size <= 2700; ++size) {
        for (const auto& [w, h] : {std::pair{size, 100000}, std::pair{100000, size}}) {
            const int across = std::max(1, w);
            const int down = std::max(1, h);
            const PictureFit fit = picture_fit_for(w, h, PictureLook::Fitted);
            ASSERT_TRUE(fit.width == across || fit.height == down) << w << "x" << h;
            ASSERT_LE(std::abs(fit.width * 3 - fit.height * 4), 4) << w << "x" << h;
            ASSERT_TRUE(fit.x >= 0 && fit.y >= 0 && fit.x + fit.width <= across && fit.y + fit.height <= down);
            ASSERT_LE(std::abs(2 * fit.x + fit.width - across), 1) << w << "x" << h;
            ASSERT_LE(std::abs(2 * fit.y + fit.height - down), 1) << w << "x" << h;
            ASSERT_GE(kFitPictureWidth * fit.whole_scale, fit.width) << w << "x" << h;
            ASSERT_LT(kFitPictureWidth * (fit.whole_scale - 1), std::max(fit.width, kFitPictureWidth));

            const PictureFit exact = picture_fit_for(w, h, PictureLook::ExactPixels);
            const int whole = std::min(across / kFitPictureWidth, down / kFitPictureHeight);
            if (whole >= 1) {
                ASSERT_TRUE(exact.exact() && exact.whole_scale == whole) << w << "x" << h;
            } else {
                ASSERT_EQ(exact, fit) << w << "x" << h;
            }
        }
    }
}

// Every picture pixel in boxes of whole and fitted scales at several screen
// densities: a point just inside either edge of the pixel as shown maps to it.
TEST(FitPoint, EveryPicturePixelInEveryBox) {
    constexpr double kLeft = 37.5;
    constexpr double kTop = 12.0;
    for (const double ratio : {1.0, 1.25, 1.5, 2.0, 2.25, 3.0}) {
        for (const double scale : {0.609375, 1.0, 1.6, 2.0, 2.25, 3.0, 5.0}) {
            const double pixel = scale / ratio;  // CSS pixels per picture pixel
            const double width = kFitPictureWidth * pixel;
            const double height = kFitPictureHeight * pixel;
            for (int x = 0; x < kFitPictureWidth; ++x) {
                const int y = x * kFitPictureHeight / kFitPictureWidth;
                for (const double inside : {0.02, 0.98}) {
                    const FitPoint got = picture_point_in_box(kLeft + (x + inside) * pixel, kTop + (y + inside) * pixel,
                                                              kLeft, kTop, width, height);
                    ASSERT_EQ(got, (FitPoint{x, y})) << "pixel " << x << "," << y << " at " << scale << ", " << ratio;
                }
            }
        }
    }
}
