// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the 640x480 picture sits on a screen, a window or a page of any size,
// the one layout of every backend that shows it, and the way back from a
// point there to the picture pixel shown under it. Pure arithmetic.
//
// Fitted: as large as fits, the 4:3 shape kept, centred. It is drawn sharp:
// first enlarged by a whole number (every picture pixel a square of screen
// pixels), then smoothed down to the fitted size, so that only the edges
// between picture pixels are blended, never a pixel itself.
// Exact pixels: the largest whole multiple that fits, the rest black. A
// screen smaller than the picture shrinks it in both looks: the whole
// picture shows, never a cropped part of it.

namespace kit {

inline constexpr int kFitPictureWidth = 640;
inline constexpr int kFitPictureHeight = 480;

enum class PictureLook { Fitted, ExactPixels };

struct PictureFit {
    int x = 0;  // top left of the shown picture in the target's pixels
    int y = 0;
    int width = kFitPictureWidth;  // its size there
    int height = kFitPictureHeight;
    // The whole multiple the picture is first enlarged by: when width and
    // height are that multiple of the picture, it is shown as it is.
    int whole_scale = 1;
    bool exact() const { return width == kFitPictureWidth * whole_scale && height == kFitPictureHeight * whole_scale; }
    friend bool operator==(const PictureFit&, const PictureFit&) = default;
};

// For a target of width x height pixels (sizes below 1 count as 1).
PictureFit picture_fit_for(int target_width, int target_height, PictureLook look);

struct FitPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const FitPoint&, const FitPoint&) = default;
};

// A point of the target (fractions allowed, as a page's events give them) to
// the picture pixel shown under it, for a picture shown in the box (left,
// top, width, height). Outside the box the point is held at the nearest edge.
FitPoint picture_point_in_box(double x, double y, double left, double top, double width, double height);
FitPoint picture_point_in_fit(double x, double y, const PictureFit& fit);

}  // namespace kit
