// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/picture_layout.h"

#include <algorithm>

#include "numbers/floor_div.h"

namespace kit_sdl {

namespace {

constexpr int kWindowedScale = 2;

}  // namespace

PictureLayout picture_layout_for(int target_width, int target_height) {
    PictureLayout layout;
    layout.scale = std::max(1, std::min(target_width / kPictureWidth, target_height / kPictureHeight));
    layout.x = (target_width - kPictureWidth * layout.scale) / 2;
    layout.y = (target_height - kPictureHeight * layout.scale) / 2;
    return layout;
}

PicturePoint clamp_to_picture(int x, int y) {
    return {std::clamp(x, 0, kPictureWidth - 1), std::clamp(y, 0, kPictureHeight - 1)};
}

PicturePoint picture_point_from_window(int window_x, int window_y, int window_width, int window_height) {
    const PictureLayout layout = picture_layout_for(window_width, window_height);
    // Rounding towards minus infinity, so pixels left of or above the picture
    // map below 0 and are then clamped, never onto pixel 0 by truncation.
    return clamp_to_picture(static_cast<int>(floor_div(window_x - layout.x, layout.scale)),
                            static_cast<int>(floor_div(window_y - layout.y, layout.scale)));
}

WindowSize windowed_size_for(int usable_width, int usable_height) {
    const WindowSize twice{kPictureWidth * kWindowedScale, kPictureHeight * kWindowedScale};
    if (twice.width <= usable_width && twice.height <= usable_height) {
        return twice;
    }
    return {kPictureWidth, kPictureHeight};
}

}  // namespace kit_sdl
