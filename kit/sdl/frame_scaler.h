// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turning a 640x480 frame of palette indices into ARGB8888 screen pixels.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "kit/picture_fit.h"

namespace kit_sdl {

// One frame, unscaled, into a 640x480 target whose rows are pitch_pixels apart
// (a streaming texture). A frame shorter than 640*480 gives a black picture.
void convert_frame_to_argb(std::span<const std::uint8_t> frame, std::uint32_t* target, int pitch_pixels);

// One frame into a target of any size, laid out by `fit` (by default exact
// pixels: the largest whole multiple that fits, nearest-neighbour, centred),
// black bars around it; a fitted picture is smoothed down from its whole
// multiple, so only the edges between picture pixels blend. Every pixel of
// the target_w x target_h area is written, nothing beyond it. A frame shorter
// than 640*480, or a fit that leaves the target, gives a black target.
void scale_frame_into(std::span<const std::uint8_t> frame, std::uint32_t* target, int target_w, int target_h,
                      int pitch_pixels, const kit::PictureFit& fit);
void scale_frame_into(std::span<const std::uint8_t> frame, std::uint32_t* target, int target_w, int target_h,
                      int pitch_pixels);

// Rows [first, end) of a picture or a target.
struct RowRange {
    int first = 0;
    int end = 0;
    bool empty() const { return first >= end; }
    friend bool operator==(const RowRange&, const RowRange&) = default;
};

// The picture rows from the first to the last that differ between two frames
// (empty when they are equal; everything when either is shorter than a frame).
RowRange changed_rows(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);

// The changed rows as up to kMaxChangedBands bands, top down: runs of
// changed rows, two runs fewer than kBandGapRows apart made one; the last
// band takes in all that follows once the bands are used up. A walker at the
// foot of the picture and a wanderer in the middle then redraw two narrow
// bands instead of all the rows between them.
inline constexpr std::size_t kMaxChangedBands = 8;
inline constexpr int kBandGapRows = 16;
struct ChangedBands {
    std::array<RowRange, kMaxChangedBands> bands{};
    std::size_t count = 0;
};
ChangedBands changed_bands(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);

// As scale_frame_into, but only the target rows showing picture rows
// first_row..end_row-1 (with their side bars), for redrawing the part of a
// picture that changed; returns the target rows written.
RowRange scale_frame_rows_into(std::span<const std::uint8_t> frame, std::uint32_t* target, int target_w, int target_h,
                               int pitch_pixels, const kit::PictureFit& fit, int first_row, int end_row);
RowRange scale_frame_rows_into(std::span<const std::uint8_t> frame, std::uint32_t* target, int target_w, int target_h,
                               int pitch_pixels, int first_row, int end_row);

}  // namespace kit_sdl
