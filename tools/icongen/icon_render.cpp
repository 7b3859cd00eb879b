// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/icongen/icon_render.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kit/vga_palette.h"

namespace {

// Palette index that counts as see-through, wherever a sprite's legend uses it. The index is
// compared before any palette lookup, so the colour stored at that entry never reaches an icon.
constexpr int kTransparent = 15;

// The sprite in straight RGBA, one pixel per cell, cut to its visible part.
RgbaImage visible_part(const GridSprite& sprite, std::string_view cleared) {
    // The bounds start inside out, so the first shown cell sets all four. If no cell is shown,
    // right stays -1 and the result is an empty image of width 0, which render_icon tests for.
    int left = sprite.width, top = sprite.height, right = -1, bottom = -1;
    auto shown = [&](int x, int y) {
        const char c = sprite.cell(x, y);
        // The cast keeps a character above 127 from becoming a negative index. A negative legend
        // value means the cell is not drawn, so cells that pass this test can index the palette.
        const int colour = sprite.legend[static_cast<unsigned char>(c)];
        return colour >= 0 && colour != kTransparent && cleared.find(c) == std::string_view::npos;
    };
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x)
            if (shown(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    RgbaImage out;
    if (right < 0) return out;
    out.width = right - left + 1;
    out.height = bottom - top + 1;
    out.rgba.assign(static_cast<std::size_t>(out.width * out.height * 4), 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Skipped cells keep the zeros from assign, that is alpha 0.
            if (!shown(left + x, top + y)) continue;
            const auto colour =
                static_cast<std::size_t>(sprite.legend[static_cast<unsigned char>(sprite.cell(left + x, top + y))]);
            std::uint8_t* px = &out.rgba[static_cast<std::size_t>((y * out.width + x) * 4)];
            px[0] = dac_to_8bit(kVgaPalette[colour].r);
            px[1] = dac_to_8bit(kVgaPalette[colour].g);
            px[2] = dac_to_8bit(kVgaPalette[colour].b);
            px[3] = 255;
        }
    return out;
}

void put_enlarged(const RgbaImage& src, int scale, RgbaImage& icon) {
    // Needs src times scale to fit the icon, or the offsets turn negative. A 15 x 13 picture at
    // scale 4 in 64 pixels covers 60 x 52 and starts at 2, 6; an odd leftover pixel goes to the
    // right or bottom.
    const int x0 = (icon.width - src.width * scale) / 2;
    const int y0 = (icon.height - src.height * scale) / 2;
    for (int y = 0; y < src.height * scale; ++y)
        for (int x = 0; x < src.width * scale; ++x) {
            const std::uint8_t* from = &src.rgba[static_cast<std::size_t>(((y / scale) * src.width + x / scale) * 4)];
            std::copy_n(from, 4, &icon.rgba[static_cast<std::size_t>(((y0 + y) * icon.width + x0 + x) * 4)]);
        }
}

// How much of source cell i lies in [from, to).
double overlap(int i, double from, double to) {
    return std::max(0.0, std::min(to, i + 1.0) - std::max(from, static_cast<double>(i)));
}

// Area averaging with alpha-weighted colours, so the transparent surround
// does not darken the edges.
void put_reduced(const RgbaImage& src, int size, RgbaImage& icon) {
    // The longer side sets the step for both directions, which keeps the proportions: 40 x 30
    // cells into 32 pixels give a step of 1.25 and a 32 x 24 picture.
    const double step = static_cast<double>(std::max(src.width, src.height)) / size;
    // A very thin sprite could round to no pixels at all, hence at least 1.
    const int w = std::max(1, static_cast<int>(std::lround(src.width / step)));
    const int h = std::max(1, static_cast<int>(std::lround(src.height / step)));
    // Rounding w and h changes the ratio a little, so each axis gets its own step and the pixels
    // together cover the source exactly.
    const double step_x = static_cast<double>(src.width) / w;
    const double step_y = static_cast<double>(src.height) / h;
    const int x0 = (icon.width - w) / 2;
    const int y0 = (icon.height - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double sx1 = x * step_x, sx2 = (x + 1) * step_x;
            const double sy1 = y * step_y, sy2 = (y + 1) * step_y;
            std::array<double, 4> sum{};
            // With a step of 1.25, pixel 1 covers 1.25 to 2.5: cell 1 counts 0.75 and cell 2
            // counts 0.5. The min stops a rounding error in sy2 from reaching a row past the end.
            for (int sy = static_cast<int>(sy1); sy < std::min(src.height, static_cast<int>(std::ceil(sy2))); ++sy)
                for (int sx = static_cast<int>(sx1); sx < std::min(src.width, static_cast<int>(std::ceil(sx2))); ++sx) {
                    const double weight = overlap(sx, sx1, sx2) * overlap(sy, sy1, sy2);
                    const std::uint8_t* px = &src.rgba[static_cast<std::size_t>((sy * src.width + sx) * 4)];
                    const double a = weight * px[3];
                    for (int c = 0; c < 3; ++c) sum[static_cast<std::size_t>(c)] += a * px[c];
                    sum[3] += a;
                }
            // Nothing opaque below this pixel: it stays transparent, and the division by sum[3] is
            // avoided.
            if (sum[3] <= 0.0) continue;
            const double area = step_x * step_y;
            std::uint8_t* out = &icon.rgba[static_cast<std::size_t>(((y0 + y) * icon.width + x0 + x) * 4)];
            // Colour is divided by the summed alpha, but alpha by the whole area: a pixel half
            // covered by an opaque red of 200 keeps red 200 and gets alpha 128.
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(std::lround(sum[static_cast<std::size_t>(c)] / sum[3]));
            out[3] = static_cast<std::uint8_t>(std::lround(std::min(255.0, sum[3] / area)));
        }
}

}  // namespace

RgbaImage render_icon(const GridSprite& sprite, std::string_view cleared, int size) {
    RgbaImage icon;
    icon.width = icon.height = size;
    icon.rgba.assign(static_cast<std::size_t>(size * size * 4), 0);
    const RgbaImage src = visible_part(sprite, cleared);
    // Must come before the division below, which would divide by zero for an empty picture.
    if (src.width == 0) return icon;
    // Whole-number division: 64 / 15 gives 4, while a sprite longer than size gives 0 and is
    // reduced instead.
    const int scale = size / std::max(src.width, src.height);
    if (scale >= 1)
        put_enlarged(src, scale, icon);
    else
        put_reduced(src, size, icon);
    return icon;
}
