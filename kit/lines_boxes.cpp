// SPDX-License-Identifier: GPL-3.0-or-later
// Lines, rectangle outlines and filled boxes on the active page.
#include <algorithm>
#include <cstdlib>

#include "kit/kit_state.h"
#include "kit/raster.h"

using namespace kit_detail;

namespace {

std::uint8_t colour_byte(int colour) { return static_cast<std::uint8_t>(colour & 0xFF); }

// Products of two coordinate differences need more than 64 bits for int inputs.
using Wide = __int128;

Wide ceil_div(Wide a, Wide b) {  // b > 0
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// Bresenham's line from (x1, y1) to (x2, y2), both ends drawn. Only the steps
// whose major coordinate lies on the screen are walked, starting with the
// error term that the full walk would have there, so huge coordinates cost
// no more than a screen-wide line and the pixels are those of the whole line.
void draw_line(std::uint8_t* page, long long x1, long long y1, long long x2, long long y2, std::uint8_t colour) {
    const long long dx = std::llabs(x2 - x1);
    const long long dy = std::llabs(y2 - y1);
    const bool x_major = dx >= dy;
    // Walk along the major axis: u is the major coordinate, v the minor one.
    const long long u1 = x_major ? x1 : y1;
    const long long u2 = x_major ? x2 : y2;
    const long long v1 = x_major ? y1 : x1;
    const long long du = x_major ? dx : dy;
    const long long dv = x_major ? dy : dx;
    const long long su = u2 >= u1 ? 1 : -1;
    const long long sv = (x_major ? y2 - y1 : x2 - x1) >= 0 ? 1 : -1;
    const long long u_limit = x_major ? kScreenWidth - 1 : kScreenHeight - 1;

    auto plot = [&](long long u, long long v) {
        const long long x = x_major ? u : v;
        const long long y = x_major ? v : u;
        if (x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight) page[y * kScreenWidth + x] = colour;
    };
    if (du == 0) {
        plot(u1, v1);
        return;
    }
    // Steps i = 0..du; step i is at u = u1 + su*i. The part with 0 <= u <= u_limit:
    long long i_first = su > 0 ? -u1 : u1 - u_limit;
    long long i_last = su > 0 ? u_limit - u1 : u1;
    i_first = std::max(i_first, 0LL);
    i_last = std::min(i_last, du);
    if (i_first > i_last) return;
    // With the error term starting at 2dv - du and the minor step taken when
    // it is above 0, step i is k = ceil((2 i dv - du) / (2 du)) minor steps in.
    const Wide k = ceil_div(Wide{2} * i_first * dv - du, Wide{2} * du);
    long long error = static_cast<long long>(Wide{2} * dv * (i_first + 1) - Wide{2} * du * k - du);
    long long u = u1 + su * i_first;
    long long v = v1 + sv * static_cast<long long>(k);
    for (long long i = i_first; i <= i_last; ++i) {
        plot(u, v);
        if (error > 0) {
            v += sv;
            error -= 2 * du;
        }
        error += 2 * dv;
        u += su;
    }
}

}  // namespace

void kit_draw_line(int mode, int colour, int x1, int y1, int x2, int y2) {
    if (mode != kModeSet) return;
    draw_line(kit_state().drawing_page(), x1, y1, x2, y2, colour_byte(colour));
}

void kit_draw_rect(int mode, int colour, int x1, int y1, int x2, int y2) {
    if (mode != kModeSet) return;
    std::uint8_t* page = kit_state().drawing_page();
    const std::uint8_t c = colour_byte(colour);
    fill_rect(page, x1, y1, x2, y1, c);
    fill_rect(page, x1, y2, x2, y2, c);
    fill_rect(page, x1, y1, x1, y2, c);
    fill_rect(page, x2, y1, x2, y2, c);
}

void kit_fill_box(int mode, int colour, int x1, int y1, int x2, int y2) {
    if (mode != kModeSet) return;
    fill_rect(kit_state().drawing_page(), x1, y1, x2, y2, colour_byte(colour));
}
