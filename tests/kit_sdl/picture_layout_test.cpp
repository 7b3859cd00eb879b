// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/picture_layout.h"

#include <gtest/gtest.h>

using namespace kit_sdl;

namespace {

TEST(PictureLayout, LargestWholeScaleCentred) {
    struct Case {
        int width, height, scale, x, y;
    };
    const Case cases[] = {
        {640, 480, 1, 0, 0},      {1280, 960, 2, 0, 0},      {1920, 1080, 2, 320, 60},  {800, 600, 1, 80, 60},
        {1279, 959, 1, 319, 239}, {3840, 2160, 4, 640, 120}, {320, 240, 1, -160, -120}, {0, 0, 1, -320, -240},
    };
    for (const Case& c : cases) {
        const PictureLayout layout = picture_layout_for(c.width, c.height);
        EXPECT_EQ(layout.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(layout.x, c.x) << c.width << "x" << c.height;
        EXPECT_EQ(layout.y, c.y) << c.width << "x" << c.height;
    }
}

TEST(PicturePointFromWindow, MapsThroughScaleAndClampsOverTheBars) {
    struct Case {
        int window_w, window_h, wx, wy;
        PicturePoint expected;
    };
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
        {320, 240, 0, 0, {160, 120}},    // window smaller than the picture: the centre shows
        {1920, 1080, -50, -50, {0, 0}},  // positions outside the window
        {1920, 1080, 5000, 5000, {639, 479}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(picture_point_from_window(c.wx, c.wy, c.window_w, c.window_h), c.expected)
            << c.wx << "," << c.wy << " in " << c.window_w << "x" << c.window_h;
    }
}

TEST(ClampToPicture, KeepsPositionsOnThePicture) {
    EXPECT_EQ(clamp_to_picture(-1, -7), (PicturePoint{0, 0}));
    EXPECT_EQ(clamp_to_picture(640, 480), (PicturePoint{639, 479}));
    EXPECT_EQ(clamp_to_picture(12, 34), (PicturePoint{12, 34}));
}

TEST(WindowedSize, TwiceThePictureWhereItFits) {
    EXPECT_EQ(windowed_size_for(1920, 1050), (WindowSize{1280, 960}));
    EXPECT_EQ(windowed_size_for(1280, 960), (WindowSize{1280, 960}));
    EXPECT_EQ(windowed_size_for(1366, 738), (WindowSize{640, 480}));
    EXPECT_EQ(windowed_size_for(1279, 2000), (WindowSize{640, 480}));
    EXPECT_EQ(windowed_size_for(0, 0), (WindowSize{640, 480}));
}

}  // namespace
