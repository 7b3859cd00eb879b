// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/frame_scaler.h"

#include <algorithm>
#include <cstring>

#include "kit/sdl/argb_palette.h"
#include "kit/sdl/picture_layout.h"

namespace kit_sdl {

namespace {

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

bool usable_target(const std::uint32_t* target, int target_w, int target_h, int pitch_pixels) {
    return target != nullptr && target_w > 0 && target_h > 0 && pitch_pixels >= target_w;
}

std::uint32_t* target_row(std::uint32_t* target, int pitch_pixels, int y) {
    return target + static_cast<std::ptrdiff_t>(y) * pitch_pixels;
}

// The picture rows [src_y0, src_y1) that are visible in the target, and the
// target row showing src_y0.
struct VisibleRows {
    int src_y0 = 0;
    int src_y1 = 0;
    int top = 0;
};

VisibleRows visible_rows(const PictureLayout& layout, int target_h) {
    // The layout only crops at scale 1 (a larger scale needs a target at least
    // twice the picture), so whole scaled rows are either in or out.
    VisibleRows rows;
    rows.src_y0 = std::max(0, -layout.y);
    rows.src_y1 = std::min(kPictureHeight, (target_h - layout.y) / layout.scale);
    rows.top = std::max(0, layout.y);
    return rows;
}

}  // namespace

RowRange changed_rows(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after) {
    const auto frame_bytes = static_cast<std::size_t>(kPicturePixels);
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
    while (!row_differs(end - 1)) {
        --end;
    }
    return {first, end};
}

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
        if (last != nullptr && (y - last->end < kBandGapRows || result.count == kMaxChangedBands)) {
            last->end = y + 1;
        } else {
            result.bands[result.count++] = {y, y + 1};
        }
    }
    return result;
}

RowRange scale_frame_rows_into(std::span<const std::uint8_t> frame, std::uint32_t* target, int target_w, int target_h,
                               int pitch_pixels, int first_row, int end_row) {
    if (!usable_target(target, target_w, target_h, pitch_pixels) ||
        frame.size() < static_cast<std::size_t>(kPicturePixels)) {
        return {};
    }
    const PictureLayout layout = picture_layout_for(target_w, target_h);
    const int s = layout.scale;
    const VisibleRows rows = visible_rows(layout, target_h);
    const int src_x0 = std::max(0, -layout.x);
    const int src_x1 = std::min(kPictureWidth, (target_w - layout.x) / s);
    const int left = std::max(0, layout.x);  // black columns on the left
    const int picture_w = (src_x1 - src_x0) * s;
    const int right = target_w - left - picture_w;  // and on the right

    const int band_first = std::max(first_row, rows.src_y0);
    const int band_end = std::min(end_row, rows.src_y1);
    if (band_first >= band_end) {
        return {};
    }
    for (int sy = band_first; sy < band_end; ++sy) {
        const int first = rows.top + (sy - rows.src_y0) * s;
        std::uint32_t* row = target_row(target, pitch_pixels, first);
        fill_black(row, left);
        widen_row_any(frame.data() + static_cast<std::ptrdiff_t>(sy) * kPictureWidth + src_x0, src_x1 - src_x0, s,
                      row + left);
        fill_black(row + left + picture_w, right);
        for (int k = 1; k < s; ++k) {
            std::memcpy(target_row(target, pitch_pixels, first + k), row,
                        static_cast<std::size_t>(target_w) * sizeof(std::uint32_t));
        }
    }
    return {rows.top + (band_first - rows.src_y0) * s, rows.top + (band_end - rows.src_y0) * s};
}

void scale_frame_into(std::span<const std::uint8_t> frame, std::uint32_t* target, int target_w, int target_h,
                      int pitch_pixels) {
    if (!usable_target(target, target_w, target_h, pitch_pixels)) {
        return;
    }
    const RowRange picture = scale_frame_rows_into(frame, target, target_w, target_h, pitch_pixels, 0, kPictureHeight);
    // Everything above and below the picture (all of it for a frame too short) is black.
    const int top = picture.empty() ? target_h : picture.first;
    for (int y = 0; y < top; ++y) {
        fill_black(target_row(target, pitch_pixels, y), target_w);
    }
    for (int y = std::max(top, picture.end); y < target_h; ++y) {
        fill_black(target_row(target, pitch_pixels, y), target_w);
    }
}

}  // namespace kit_sdl
