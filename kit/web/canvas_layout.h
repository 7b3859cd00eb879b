// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the 640x480 picture sits on the page: the canvas keeps its 640x480
// pixels and the page shows it at the largest whole multiple of the screen's
// own pixels that fits the stage (at least 1), so no picture pixel is ever
// blurred or split. Pure arithmetic, checked without a browser.

namespace kit_web {

inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 480;

struct CanvasLayout {
    int scale = 1;             // screen pixels per picture pixel
    double css_width = 640.0;  // the canvas's size in the page's (CSS) pixels
    double css_height = 480.0;
};

// For a stage of the given CSS size on a screen with `device_pixel_ratio`
// screen pixels per CSS pixel (a ratio that is not a positive number counts as 1).
CanvasLayout canvas_layout_for(double stage_css_width, double stage_css_height, double device_pixel_ratio);

struct PicturePoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PicturePoint&, const PicturePoint&) = default;
};

// A point of the page (CSS pixels, as a mouse event gives them) to the picture
// pixel shown under it, for a canvas whose box starts at (left, top) and
// measures width x height CSS pixels. Outside the canvas the point is held at
// the nearest edge of the picture.
PicturePoint picture_point_from_page(double page_x, double page_y, double canvas_left, double canvas_top,
                                     double canvas_width, double canvas_height);

}  // namespace kit_web
