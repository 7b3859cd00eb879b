// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/picture_layout.h"

#include <algorithm>

namespace kit_sdl {

namespace {

constexpr int kWindowedScale = 2;

}  // namespace

kit::PictureLook picture_look_for(bool fullscreen, bool exact_pixels_asked) {
    return fullscreen && !exact_pixels_asked ? kit::PictureLook::Fitted : kit::PictureLook::ExactPixels;
}

PicturePoint clamp_to_picture(int x, int y) {
    return {std::clamp(x, 0, kPictureWidth - 1), std::clamp(y, 0, kPictureHeight - 1)};
}

PicturePoint picture_point_from_window(int window_x, int window_y, int window_width, int window_height,
                                       kit::PictureLook look) {
    // The middle of the window pixel, so that a pixel on a picture pixel's
    // edge of a fitted picture goes where most of it shows.
    return kit::picture_point_in_fit(window_x + 0.5, window_y + 0.5,
                                     kit::picture_fit_for(window_width, window_height, look));
}

WindowSize windowed_size_for(int usable_width, int usable_height) {
    const WindowSize twice{kPictureWidth * kWindowedScale, kPictureHeight * kWindowedScale};
    if (twice.width <= usable_width && twice.height <= usable_height) {
        return twice;
    }
    return {kPictureWidth, kPictureHeight};
}

}  // namespace kit_sdl
