// SPDX-License-Identifier: GPL-3.0-or-later
// Region scrolls on the active page: the rows move by n pixels inside the
// region and the rows they uncover are filled with the given colour.
#include <algorithm>
#include <cstring>

#include "kit/kit_state.h"
#include "kit/raster.h"

using namespace kit_detail;

namespace {

struct Region {
    int x1, y1, x2, y2;
    std::size_t width() const { return static_cast<std::size_t>(x2 - x1 + 1); }
};

// The region with its corners ordered and clipped to the screen; false when nothing is left.
bool clip_region(int x1, int y1, int x2, int y2, Region& out) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    out = {std::max(x1, 0), std::max(y1, 0), std::min(x2, kScreenWidth - 1), std::min(y2, kScreenHeight - 1)};
    return out.x1 <= out.x2 && out.y1 <= out.y2;
}

std::uint8_t* row_at(std::uint8_t* page, const Region& r, int y) {
    return page + static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(r.x1);
}

}  // namespace

void kit_scroll_up(int x1, int y1, int x2, int y2, int n, int colour) {
    Region r{};
    if (n <= 0 || !clip_region(x1, y1, x2, y2, r)) return;
    std::uint8_t* page = kit_state().drawing_page();
    const int height = r.y2 - r.y1 + 1;
    const int moved = std::max(height - n, 0);
    for (int i = 0; i < moved; ++i) std::memcpy(row_at(page, r, r.y1 + i), row_at(page, r, r.y1 + i + n), r.width());
    fill_rect(page, r.x1, r.y1 + moved, r.x2, r.y2, static_cast<std::uint8_t>(colour & 0xFF));
}

void kit_scroll_down(int x1, int y1, int x2, int y2, int n, int colour) {
    Region r{};
    if (n <= 0 || !clip_region(x1, y1, x2, y2, r)) return;
    std::uint8_t* page = kit_state().drawing_page();
    const int height = r.y2 - r.y1 + 1;
    const int moved = std::max(height - n, 0);
    for (int i = 0; i < moved; ++i) std::memcpy(row_at(page, r, r.y2 - i), row_at(page, r, r.y2 - i - n), r.width());
    fill_rect(page, r.x1, r.y1, r.x2, r.y2 - moved, static_cast<std::uint8_t>(colour & 0xFF));
}
