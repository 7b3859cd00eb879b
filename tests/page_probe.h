// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Looking at the kit's pages in tests: one pixel, a copy of a page, the
// rectangle of page 0 that changed, whether page 0 shows the clean
// background, and how many pixels of a colour a rectangle holds.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/kit.h"

namespace page_probe {

struct Rect {
    int x1, y1, x2, y2;
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    // An empty rectangle (x1 > x2) lies inside anything.
    bool inside(const Rect& outer) const { return x1 > x2 || (outer.contains(x1, y1) && outer.contains(x2, y2)); }
};

inline std::uint8_t pixel(int page, int x, int y) {
    return kit_page_pixels(page)[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)];
}

inline std::vector<std::uint8_t> page_copy(int page) {
    const std::uint8_t* p = kit_page_pixels(page);
    return {p, p + static_cast<std::size_t>(kScreenWidth) * kScreenHeight};
}

// The smallest rectangle holding every pixel of page 0 that differs from
// `before` (x1 > x2 when none does).
inline Rect changed_area(const std::vector<std::uint8_t>& before) {
    Rect area{kScreenWidth, kScreenHeight, -1, -1};
    const std::uint8_t* now = kit_page_pixels(0);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
            if (now[i] == before[i]) continue;
            area = {std::min(area.x1, x), std::min(area.y1, y), std::max(area.x2, x), std::max(area.y2, y)};
        }
    }
    return area;
}

// Does page 0 show page 1 at every pixel of the rectangle?
inline bool shows_background(const Rect& r) {
    for (int y = r.y1; y <= r.y2; ++y) {
        for (int x = r.x1; x <= r.x2; ++x) {
            if (pixel(0, x, y) != pixel(1, x, y)) return false;
        }
    }
    return true;
}

// Pixels of the colour in the rectangle of page 0.
inline int count_colour(const Rect& r, int colour) {
    int n = 0;
    for (int y = r.y1; y <= r.y2; ++y) {
        for (int x = r.x1; x <= r.x2; ++x) n += pixel(0, x, y) == colour ? 1 : 0;
    }
    return n;
}

}  // namespace page_probe
