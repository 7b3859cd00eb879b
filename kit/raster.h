// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Clipped pixel copies onto a page: the one place that turns a w x h picture
// at (x, y) into the part of it that lies on the 640x480 page.

#include <cstdint>

namespace kit_detail {

// No colour is skipped.
inline constexpr int kOpaque = -1;

// Copies the w x h pixels (by rows, `stride` bytes apart) to (x, y) of the
// page, clipped to the page; pixels equal to `transparent` (0..255) are skipped.
void put_pixels(std::uint8_t* page, long long x, long long y, int w, int h, const std::uint8_t* src, long long stride,
                int transparent);

// Fills the inclusive rectangle, clipped to the page; the corners may come in any order.
void fill_rect(std::uint8_t* page, long long x1, long long y1, long long x2, long long y2, std::uint8_t colour);

}  // namespace kit_detail
