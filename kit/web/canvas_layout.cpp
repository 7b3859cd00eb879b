// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/web/canvas_layout.h"

#include <algorithm>
#include <cmath>

namespace kit_web {

// Sizes the canvas in whole screen pixels per picture pixel, and maps page points back to picture
// pixels. Neither function keeps state, so the mapping relies on the canvas box its caller passes
// in.
CanvasLayout canvas_layout_for(double stage_css_width, double stage_css_height, double device_pixel_ratio) {
    const double ratio = device_pixel_ratio > 0.0 && std::isfinite(device_pixel_ratio) ? device_pixel_ratio : 1.0;
    const double across = std::isfinite(stage_css_width) ? stage_css_width * ratio / kPictureWidth : 0.0;
    const double down = std::isfinite(stage_css_height) ? stage_css_height * ratio / kPictureHeight : 0.0;
    // A hair of slack: 1280 CSS pixels at a ratio of 1.5 are 1920 screen pixels, not 1919.9999.
    const double fits = std::floor(std::min(across, down) + 1e-9);
    CanvasLayout layout;
    // A stage too small for the picture still gets scale 1, so the canvas may exceed it.
    layout.scale = static_cast<int>(std::clamp(fits, 1.0, 64.0));
    // Back to CSS pixels: scale 2 at ratio 1.5 is 1280 screen pixels, about 853.33 CSS.
    layout.css_width = kPictureWidth * layout.scale / ratio;
    layout.css_height = kPictureHeight * layout.scale / ratio;
    return layout;
}

PicturePoint picture_point_from_page(double page_x, double page_y, double canvas_left, double canvas_top,
                                     double canvas_width, double canvas_height) {
    const auto map = [](double offset, double extent, int pixels) {
        // The negated test also catches a NaN extent.
        if (!(extent > 0.0) || !std::isfinite(offset)) {
            return 0;
        }
        const double pixel = std::floor(offset * pixels / extent);
        // An offset equal to the extent gives 640 across, held at 639.
        return static_cast<int>(std::clamp(pixel, 0.0, static_cast<double>(pixels - 1)));
    };
    return {map(page_x - canvas_left, canvas_width, kPictureWidth),
            map(page_y - canvas_top, canvas_height, kPictureHeight)};
}

}  // namespace kit_web
