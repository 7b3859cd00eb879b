// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/frame_scaler.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "kit/sdl/argb_palette.h"
#include "kit/sdl/picture_layout.h"

namespace kit_sdl {

namespace {

// Turns frames of palette indices into ARGB rows of the caller's buffer and finds the rows that
// differ between two frames. scale_frame_into has scale_frame_rows_into draw the picture with its
// side bars, then blackens the rows outside the range it returns. Whole multiples are drawn by
// repeating pixels and rows; other sizes go to smooth_rows_into, which blends. changed_rows and
// changed_bands give picture rows that suit first_row and end_row. Ranges are half-open, and
// pitches count pixels, not bytes.
void fill_black(std::uint32_t* row, int count) {
    if (count > 0) {
        std::fill_n(row, count, kArgbBlack);
    }
}

// One source row widened by a fixed scale; the scale as a template argument
// lets the compiler unroll and vectorise the inner copies.
template <int Scale>
void widen_row(const std::uint8_t* source, int count, std::uint32_t* out) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t pixel = kArgbPalette[source[i]];
        for (int k = 0; k < Scale; ++k) {
            out[i * Scale + k] = pixel;
        }
    }
}

// Picks a compiled version for scales 1 to 4; larger ones take the general loop with the same
// result. out must have room for count * scale pixels.
void widen_row_any(const std::uint8_t* source, int count, int scale, std::uint32_t* out) {
    switch (scale) {
    case 1: widen_row<1>(source, count, out); return;
    case 2: widen_row<2>(source, count, out); return;
    case 3: widen_row<3>(source, count, out); return;
    case 4: widen_row<4>(source, count, out); return;
    default:
        for (int i = 0; i < count; ++i) {
            std::fill_n(out + static_cast<std::ptrdiff_t>(i) * scale, scale, kArgbPalette[source[i]]);
        }
    }
}

}  // namespace

// A frame that is too short is drawn black. The target is not checked here: it must hold
// kPictureHeight rows of kPictureWidth pixels, pitch_pixels apart.
void convert_frame_to_argb(std::span<const std::uint8_t> frame, std::uint32_t* target, int pitch_pixels) {
    const bool whole = frame.size() >= static_cast<std::size_t>(kPicturePixels);
    for (int y = 0; y < kPictureHeight; ++y) {
        std::uint32_t* row = target + static_cast<std::ptrdiff_t>(y) * pitch_pixels;
        if (whole) {
            widen_row<1>(frame.data() + static_cast<std::ptrdiff_t>(y) * kPictureWidth, kPictureWidth, row);
        } else {
            fill_black(row, kPictureWidth);
        }
    }
}

namespace {

// A pitch below the width would make rows overlap, so filling one would overwrite the start of the
// next.
bool usable_target(const std::uint32_t* target, int target_w, int target_h, int pitch_pixels) {
    return target != nullptr && target_w > 0 && target_h > 0 && pitch_pixels >= target_w;
}

std::uint32_t* target_row(std::uint32_t* target, int pitch_pixels, int y) {
    return target + static_cast<std::ptrdiff_t>(y) * pitch_pixels;
}

// Which picture pixel (and how much of it, of 256) a target pixel of a
// smoothed picture shows; the rest of it is the next picture pixel. Its
// footprint [a, b) in picture pixels is at most one wide when the picture is
// enlarged: the enlarged picture's pixels, smoothed down, blend only at their
// edges. A shrunk picture takes the pixel under the footprint's middle.
struct Sample {
    int index = 0;
    int weight = 256;
};

// With 640 pixels shown as 960, target pixel 1 covers 0.67 to 1.33, so it gets index 0 and weight
// 128, half of pixel 0 and half of pixel 1. Shown as 320, target pixel 10 covers 20 to 22 and
// takes pixel 21 whole.
Sample sample_at(int target, int shown, int pixels) {
    const double a = static_cast<double>(target) * pixels / shown;
    const double b = static_cast<double>(target + 1) * pixels / shown;
    Sample sample;
    if (b - a > 1.0) {
        sample.index = std::min(pixels - 1, static_cast<int>((a + b) / 2));
        return sample;
    }
    sample.index = std::min(pixels - 1, static_cast<int>(a));
    const double edge = sample.index + 1;
    // The last picture pixel has no neighbour, so its weight stays 256. Callers rely on this: a
    // weight below 256 means index + 1 exists.
    if (b > edge && sample.index + 1 < pixels) {
        sample.weight = static_cast<int>(256.0 * (edge - a) / (b - a) + 0.5);
    }
    return sample;
}

// Mixes the three colour bytes and sets alpha to opaque. The weights add up to 256 and 128 rounds
// to nearest, so a byte cannot exceed 255: 0 and 255 at weight 128 give 128.
std::uint32_t blend(std::uint32_t p, std::uint32_t q, int weight) {
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const auto c = static_cast<int>(((p >> shift) & 0xFFu) * weight + ((q >> shift) & 0xFFu) * (256 - weight));
        out |= static_cast<std::uint32_t>((c + 128) >> 8) << shift;
    }
    return out;
}

// The target rows of a fitted (not whole-multiple) picture that show picture
// rows [first_row, end_row), with their side bars.
RowRange smooth_rows_into(std::span<const std::uint8_t> frame, std::uint32_t* target, int target_w, int pitch_pixels,
                          const kit::PictureFit& fit, int first_row, int end_row) {
    // Takes one target row more on each side, because blended rows also show a neighbouring
    // picture row. For picture row 100 at a height of 720 this gives rows 149 to 152; the limits
    // keep it inside the box.
    const int top = std::max(0, first_row * fit.height / kPictureHeight - 1);
    const int bottom = std::min(fit.height, (end_row * fit.height + kPictureHeight - 1) / kPictureHeight + 1);
    if (top >= bottom) {
        return {};
    }
    // The column samples are the same for every row, so they are worked out once.
    std::vector<Sample> columns(static_cast<std::size_t>(fit.width));
    for (int x = 0; x < fit.width; ++x) {
        columns[static_cast<std::size_t>(x)] = sample_at(x, fit.width, kPictureWidth);
    }
    const int right = target_w - fit.x - fit.width;
    for (int y = top; y < bottom; ++y) {
        const Sample down = sample_at(y, fit.height, kPictureHeight);
        const std::uint8_t* upper = frame.data() + static_cast<std::ptrdiff_t>(down.index) * kPictureWidth;
        // Stays on the same row when nothing is blended, which also keeps the last picture row
        // from reading past the frame.
        const std::uint8_t* lower = down.weight < 256 ? upper + kPictureWidth : upper;
        std::uint32_t* row = target_row(target, pitch_pixels, fit.y + y);
        fill_black(row, fit.x);
        std::uint32_t* out = row + fit.x;
        for (int x = 0; x < fit.width; ++x) {
            const Sample across = columns[static_cast<std::size_t>(x)];
            const int next = across.weight < 256 ? across.index + 1 : across.index;
            const std::uint32_t high =
                blend(kArgbPalette[upper[across.index]], kArgbPalette[upper[next]], across.weight);
            // With no second row to mix, the first blend is reused.
            const std::uint32_t low =
                lower == upper ? high
                               : blend(kArgbPalette[lower[across.index]], kArgbPalette[lower[next]], across.weight);
            out[x] = down.weight == 256 ? high : blend(high, low, down.weight);
        }
        fill_black(out + fit.width, right);
    }
    // From rows within the box to rows of the target.
    return {fit.y + top, fit.y + bottom};
}

}  // namespace

RowRange changed_rows(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after) {
    const auto frame_bytes = static_cast<std::size_t>(kPicturePixels);
    // Frames too short to compare count as wholly changed, so the caller redraws everything.
    if (before.size() < frame_bytes || after.size() < frame_bytes) {
        return {0, kPictureHeight};
    }
    auto row_differs = [&](int y) {
        const std::size_t offset = static_cast<std::size_t>(y) * kPictureWidth;
        return std::memcmp(before.data() + offset, after.data() + offset, kPictureWidth) != 0;
    };
    int first = 0;
    while (first < kPictureHeight && !row_differs(first)) {
        ++first;
    }
    if (first == kPictureHeight) {
        return {};
    }
    int end = kPictureHeight;
    // Needs no lower bound: row first is known to differ, so the loop stops there at the latest.
    while (!row_differs(end - 1)) {
        --end;
    }
    return {first, end};
}

// Goes down the rows once, so the bands come out in order and never overlap. Identical frames give
// a count of 0.
ChangedBands changed_bands(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after) {
    ChangedBands result;
    const auto frame_bytes = static_cast<std::size_t>(kPicturePixels);
    if (before.size() < frame_bytes || after.size() < frame_bytes) {
        result.bands[0] = {0, kPictureHeight};
        result.count = 1;
        return result;
    }
    for (int y = 0; y < kPictureHeight; ++y) {
        const std::size_t offset = static_cast<std::size_t>(y) * kPictureWidth;
        if (std::memcmp(before.data() + offset, after.data() + offset, kPictureWidth) == 0) {
            continue;
        }
        RowRange* last = result.count > 0 ? &result.bands[result.count - 1] : nullptr;
        // y - last->end is the number of equal rows since the last band: a band ending at 10 and a
        // change in row 13 leave a gap of 3. Once all kMaxChangedBands are used, the last band
        // stretches across any gap, so no change is lost and the array is not overrun.
        if (last != nullptr && (y - last->end < kBandGapRows || result.count == kMaxChangedBands)) {
            last->end = y + 1;
        } else {
            result.bands[result.count++] = {y, y + 1};
        }
    }
    return result;
}

// Uses the ExactPixels layout, as the scale_frame_into without a fit does, so both place the
// picture alike.
RowRange scale_frame_rows_into(std::span<const std::uint8_t> frame, std::uint32_t* target, int target_w, int target_h,
                               int pitch_pixels, int first_row, int end_row) {
    return scale_frame_rows_into(frame, target, target_w, target_h, pitch_pixels,
                                 kit::picture_fit_for(target_w, target_h, kit::PictureLook::ExactPixels), first_row,
                                 end_row);
}

// Draws only the target rows that show the given picture rows, side bars included, and returns
// them; rows above and below are left alone. An empty range means nothing was drawn.
RowRange scale_frame_rows_into(std::span<const std::uint8_t> frame, std::uint32_t* target, int target_w, int target_h,
                               int pitch_pixels, const kit::PictureFit& fit, int first_row, int end_row) {
    // The rows are written at the box's offsets without further checks, so a box reaching outside
    // the target is refused here.
    if (!usable_target(target, target_w, target_h, pitch_pixels) ||
        frame.size() < static_cast<std::size_t>(kPicturePixels) || fit.x < 0 || fit.y < 0 ||
        fit.x + fit.width > target_w || fit.y + fit.height > target_h) {
        return {};
    }
    first_row = std::max(first_row, 0);
    end_row = std::min(end_row, kPictureHeight);
    if (first_row >= end_row) {
        return {};
    }
    if (!fit.exact()) {
        return smooth_rows_into(frame, target, target_w, pitch_pixels, fit, first_row, end_row);
    }
    const int s = fit.whole_scale;
    const int right = target_w - fit.x - fit.width;
    // Only the first of the s target rows is built from palette colours; the others are copies of
    // it, bars included. At scale 2 with fit.y 60, picture rows 10 and 11 fill target rows 80 to
    // 83, returned as {80, 84}.
    for (int sy = first_row; sy < end_row; ++sy) {
        const int first = fit.y + sy * s;
        std::uint32_t* row = target_row(target, pitch_pixels, first);
        fill_black(row, fit.x);
        widen_row_any(frame.data() + static_cast<std::ptrdiff_t>(sy) * kPictureWidth, kPictureWidth, s, row + fit.x);
        fill_black(row + fit.x + fit.width, right);
        for (int k = 1; k < s; ++k) {
            std::memcpy(target_row(target, pitch_pixels, first + k), row,
                        static_cast<std::size_t>(target_w) * sizeof(std::uint32_t));
        }
    }
    return {fit.y + first_row * s, fit.y + end_row * s};
}

void scale_frame_into(std::span<const std::uint8_t> frame, std::uint32_t* target, int target_w, int target_h,
                      int pitch_pixels) {
    scale_frame_into(frame, target, target_w, target_h, pitch_pixels,
                     kit::picture_fit_for(target_w, target_h, kit::PictureLook::ExactPixels));
}

// Covers target_w pixels of every target row, so old contents need no clearing first; padding
// beyond target_w is not written. A box that does not fit the target gives an all-black result, as
// a short frame does.
void scale_frame_into(std::span<const std::uint8_t> frame, std::uint32_t* target, int target_w, int target_h,
                      int pitch_pixels, const kit::PictureFit& fit) {
    if (!usable_target(target, target_w, target_h, pitch_pixels)) {
        return;
    }
    const RowRange picture =
        scale_frame_rows_into(frame, target, target_w, target_h, pitch_pixels, fit, 0, kPictureHeight);
    // Everything above and below the picture (all of it for a frame too short) is black.
    const int top = picture.empty() ? target_h : picture.first;
    for (int y = 0; y < top; ++y) {
        fill_black(target_row(target, pitch_pixels, y), target_w);
    }
    // When no picture was drawn, top is target_h and the loop above has filled everything, so this
    // one does nothing.
    for (int y = std::max(top, picture.end); y < target_h; ++y) {
        fill_black(target_row(target, pitch_pixels, y), target_w);
    }
}

}  // namespace kit_sdl
