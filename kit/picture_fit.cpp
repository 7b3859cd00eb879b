// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/picture_fit.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// Works out the centred box the picture takes in a target and maps points of the target back to
// picture pixels. picture_fit_for picks the size and centred turns it into offsets.
// picture_point_in_fit hands the finished box to picture_point_in_box, which undoes offset and
// scale. Nothing is kept between calls.
PictureFit centred(int target_width, int target_height, int width, int height, int whole_scale) {
    PictureFit fit;
    fit.width = std::max(1, width);
    fit.height = std::max(1, height);
    fit.x = (target_width - fit.width) / 2;
    fit.y = (target_height - fit.height) / 2;
    fit.whole_scale = std::max(1, whole_scale);
    return fit;
}

}  // namespace

PictureFit picture_fit_for(int target_width, int target_height, PictureLook look) {
    const int across = std::max(1, target_width);
    const int down = std::max(1, target_height);
    const int whole = std::min(across / kFitPictureWidth, down / kFitPictureHeight);
    // whole is 0 when the target is smaller than the picture either way; that case goes on to the
    // shrinking path below.
    if (look == PictureLook::ExactPixels && whole >= 1) {
        return centred(across, down, kFitPictureWidth * whole, kFitPictureHeight * whole, whole);
    }
    // The 4:3 box that fills the narrower side; 64-bit so no size overflows.
    long long width = across;
    // A 1000x600 target first gives 1000x750, too tall, so height becomes 600 and width 800; up is
    // then 2 and the box starts at x 100.
    long long height = width * kFitPictureHeight / kFitPictureWidth;
    if (height > down) {
        height = down;
        width = height * kFitPictureWidth / kFitPictureHeight;
    }
    // Enlarged to at least the fitted size, then smoothed down to it.
    const long long up = (width + kFitPictureWidth - 1) / kFitPictureWidth;
    return centred(across, down, static_cast<int>(width), static_cast<int>(height), static_cast<int>(up));
}

FitPoint picture_point_in_box(double x, double y, double left, double top, double width, double height) {
    const auto map = [](double offset, double extent, int pixels) {
        // Written as a negation so that a NaN extent is caught too.
        if (!(extent > 0.0) || !std::isfinite(offset) || !std::isfinite(extent)) {
            return 0;
        }
        // Clamped while still a double, since casting an out-of-range value to int is undefined.
        // Offset 400 in a box 800 wide gives pixel 320.
        const double pixel = std::floor(offset * pixels / extent);
        return static_cast<int>(std::clamp(pixel, 0.0, static_cast<double>(pixels - 1)));
    };
    return {map(x - left, width, kFitPictureWidth), map(y - top, height, kFitPictureHeight)};
}

FitPoint picture_point_in_fit(double x, double y, const PictureFit& fit) {
    return picture_point_in_box(x, y, fit.x, fit.y, fit.width, fit.height);
}

}  // namespace kit
