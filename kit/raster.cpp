// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/raster.h"

#include <algorithm>
#include <cstring>

#include "kit/kit.h"

namespace kit_detail {

// Clips in 64-bit coordinates first, then writes row by row into a page of kScreenWidth bytes per
// row. put_pixels works with half-open ranges and fill_rect with inclusive ones. Both leave the
// page untouched when nothing remains after clipping.
void put_pixels(std::uint8_t* page, long long x, long long y, int w, int h, const std::uint8_t* src, long long stride,
                int transparent) {
    const long long x0 = std::max(x, 0LL);
    const long long y0 = std::max(y, 0LL);
    const long long x1 = std::min(x + w, static_cast<long long>(kScreenWidth));
    const long long y1 = std::min(y + h, static_cast<long long>(kScreenHeight));
    if (x0 >= x1 || y0 >= y1) return;
    const auto run = static_cast<std::size_t>(x1 - x0);
    for (long long row = y0; row < y1; ++row) {
        // Skips the source pixels clipped off at the left and top: x = -5 with w = 20 copies 15
        // pixels, starting at the sixth of each source row.
        const std::uint8_t* from = src + (row - y) * stride + (x0 - x);
        std::uint8_t* to = page + row * kScreenWidth + x0;
        // Tested before the cast below, which would turn kOpaque (-1) into colour 255 and skip it.
        if (transparent < 0 || transparent > 255) {
            std::memcpy(to, from, run);
            continue;
        }
        const auto skip = static_cast<std::uint8_t>(transparent);
        // Written without a branch so the compiler vectorises the row.
        for (std::size_t i = 0; i < run; ++i) to[i] = from[i] == skip ? to[i] : from[i];
    }
}

void fill_rect(std::uint8_t* page, long long x1, long long y1, long long x2, long long y2, std::uint8_t colour) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    x1 = std::max(x1, 0LL);
    y1 = std::max(y1, 0LL);
    x2 = std::min(x2, static_cast<long long>(kScreenWidth - 1));
    y2 = std::min(y2, static_cast<long long>(kScreenHeight - 1));
    if (x1 > x2 || y1 > y2) return;
    for (long long row = y1; row <= y2; ++row) {
        // x2 is inclusive, hence the + 1.
        std::memset(page + row * kScreenWidth + x1, colour, static_cast<std::size_t>(x2 - x1 + 1));
    }
}

}  // namespace kit_detail
