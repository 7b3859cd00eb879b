// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's side of the kit's picture layout (kit/picture_fit.h): a
// window keeps whole multiples, full screen fits the picture to the display
// unless the player asked for exact pixels; the frame scaler draws with the
// layout and the mouse mapping reads it back, so a pointer position always
// lands on the pixel shown under it.

#include "kit/picture_fit.h"

namespace kit_sdl {

inline constexpr int kPictureWidth = kit::kFitPictureWidth;
inline constexpr int kPictureHeight = kit::kFitPictureHeight;
inline constexpr int kPicturePixels = kPictureWidth * kPictureHeight;

using PicturePoint = kit::FitPoint;

// The look a window or the full screen shows the picture in.
kit::PictureLook picture_look_for(bool fullscreen, bool exact_pixels_asked);

// Clamped into 0..639 x 0..479: a pointer over the black bars sits on the
// nearest edge of the picture.
PicturePoint clamp_to_picture(int x, int y);

// A window pixel to the picture pixel shown there, for a window of the given size.
PicturePoint picture_point_from_window(int window_x, int window_y, int window_width, int window_height,
                                       kit::PictureLook look = kit::PictureLook::ExactPixels);

struct WindowSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The size of the window that leaving full screen gives: twice the picture
// where that fits in the display's usable area, else the picture's own size.
WindowSize windowed_size_for(int usable_width, int usable_height);

}  // namespace kit_sdl
