// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/picture_layout.h"

#include <gtest/gtest.h>

using namespace kit_sdl;

namespace {

// Pins down, with plain numbers and no window, how a 640x480 picture is placed in a window and how
// a window position leads back to a picture pixel. The full screen state and the player's wish
// choose a look, the look decides scale and bars, and the pointer mapping undoes both and clamps
// the result. Expected values are written out by hand, so a change in rounding or centring shows
// up as a wrong pixel.
TEST(PictureLook, FullScreenFitsUnlessExactPixelsAsked) {
    EXPECT_EQ(picture_look_for(true, false), kit::PictureLook::Fitted);
    EXPECT_EQ(picture_look_for(true, true), kit::PictureLook::ExactPixels);
    EXPECT_EQ(picture_look_for(false, false), kit::PictureLook::ExactPixels);  // a window keeps whole multiples
    EXPECT_EQ(picture_look_for(false, true), kit::PictureLook::ExactPixels);
}

TEST(PicturePointFromWindow, MapsThroughScaleAndClampsOverTheBars) {
    struct Case {
        int window_w, window_h, wx, wy;
        PicturePoint expected;
    };
    // In 1920x1080 the scale is 2 and the bars are 320 and 60 wide, so (960, 540) gives (640 / 2,
    // 480 / 2) = (320, 240). In 320x240 a window pixel covers two picture pixels each way and its
    // middle counts, hence 1 and not 0 at the origin.
    const Case cases[] = {
        {640, 480, 0, 0, {0, 0}},
        {640, 480, 639, 479, {639, 479}},
        {1280, 960, 1, 1, {0, 0}},  // both window pixels of picture pixel 0
        {1280, 960, 2, 3, {1, 1}},
        {1280, 960, 1279, 959, {639, 479}},
        {1920, 1080, 320, 60, {0, 0}},  // top left of the picture inside the bars
        {1920, 1080, 1599, 1019, {639, 479}},
        {1920, 1080, 960, 540, {320, 240}},
        {1920, 1080, 319, 59, {0, 0}},  // just outside: clamped to the edge
        {1920, 1080, 0, 500, {0, 220}},
        {1920, 1080, 1919, 1079, {639, 479}},
        {1920, 1080, 1600, 61, {639, 0}},
        {800, 600, 80, 60, {0, 0}},
        {800, 600, 79, 59, {0, 0}},
        {800, 600, 719, 539, {639, 479}},
        {320, 240, 0, 0, {1, 1}},  // window smaller than the picture: shrunk whole, as drawn there
        {320, 240, 160, 120, {321, 241}},
        {1920, 1080, -50, -50, {0, 0}},  // positions outside the window
        {1920, 1080, 5000, 5000, {639, 479}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(picture_point_from_window(c.wx, c.wy, c.window_w, c.window_h), c.expected)
            << c.wx << "," << c.wy << " in " << c.window_w << "x" << c.window_h;
    }
}

TEST(PicturePointFromWindow, FittedFullScreenMapsThroughTheFit) {
    // 1366x768 fits 1024x768 at (171, 0): 1.6 screen pixels a picture pixel.
    EXPECT_EQ(picture_point_from_window(171, 0, 1366, 768, kit::PictureLook::Fitted), (PicturePoint{0, 0}));
    // 683 - 171 = 512 and 512 / 1.6 = 320; 384 / 1.6 = 240.
    EXPECT_EQ(picture_point_from_window(683, 384, 1366, 768, kit::PictureLook::Fitted), (PicturePoint{320, 240}));
    EXPECT_EQ(picture_point_from_window(1194, 767, 1366, 768, kit::PictureLook::Fitted), (PicturePoint{639, 479}));
    // Left of the picture: x is clamped to 0 while y still maps, 400 / 1.6 = 250.
    EXPECT_EQ(picture_point_from_window(100, 400, 1366, 768, kit::PictureLook::Fitted), (PicturePoint{0, 250}));
}

TEST(ClampToPicture, KeepsPositionsOnThePicture) {
    EXPECT_EQ(clamp_to_picture(-1, -7), (PicturePoint{0, 0}));
    // 640 and 480 are one past the last column and row.
    EXPECT_EQ(clamp_to_picture(640, 480), (PicturePoint{639, 479}));
    EXPECT_EQ(clamp_to_picture(12, 34), (PicturePoint{12, 34}));
}

TEST(WindowedSize, TwiceThePictureWhereItFits) {
    EXPECT_EQ(windowed_size_for(1920, 1050), (WindowSize{1280, 960}));
    EXPECT_EQ(windowed_size_for(1280, 960), (WindowSize{1280, 960}));
    // The width has room for 1280 but 738 is less than 960, so both sides drop to the single size.
    EXPECT_EQ(windowed_size_for(1366, 738), (WindowSize{640, 480}));
    EXPECT_EQ(windowed_size_for(1279, 2000), (WindowSize{640, 480}));
    // Unknown or empty bounds still give a usable window.
    EXPECT_EQ(windowed_size_for(0, 0), (WindowSize{640, 480}));
}

}  // namespace
