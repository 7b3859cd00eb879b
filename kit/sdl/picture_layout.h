// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the 640x480 picture sits in a window or screen of any size: scaled by
// the largest whole number that fits (at least 1), centred, the rest black.
// The frame scaler draws with this layout and the mouse mapping reads it back,
// so a pointer position always lands on the pixel shown under it.

namespace kit_sdl {

inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 480;
inline constexpr int kPicturePixels = kPictureWidth * kPictureHeight;

struct PictureLayout {
    int scale = 1;
    int x = 0;  // top left of the scaled picture in the target; negative when
    int y = 0;  // the target is smaller than the picture (then it is cropped)
};

PictureLayout picture_layout_for(int target_width, int target_height);

struct PicturePoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PicturePoint&, const PicturePoint&) = default;
};

// Clamped into 0..639 x 0..479: a pointer over the black bars sits on the
// nearest edge of the picture.
PicturePoint clamp_to_picture(int x, int y);

// A window pixel to the picture pixel shown there, for a window of the given size.
PicturePoint picture_point_from_window(int window_x, int window_y, int window_width, int window_height);

struct WindowSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The size of the window that leaving full screen gives: twice the picture
// where that fits in the display's usable area, else the picture's own size.
WindowSize windowed_size_for(int usable_width, int usable_height);

}  // namespace kit_sdl
