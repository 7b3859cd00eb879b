// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/canvas.h"

#include <algorithm>
#include <cstdlib>

// Keeps a picture as one byte vector, row after row, with pixel (x, y) at y * width + x. Single
// pixels are read through at() and written through set(), which share the inside() test, so
// shapes, blits and crops may run past the edges: reads there give 0 and writes are dropped.
// replace() goes over the vector directly, as it needs no coordinates.
Canvas::Canvas(int w, int h, std::uint8_t fill_colour)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill_colour) {}

std::uint8_t Canvas::at(int x, int y) const {
    if (!inside(x, y)) return 0;
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

void Canvas::set(int x, int y, std::uint8_t colour) {
    if (!inside(x, y)) return;
    pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = colour;
}

void Canvas::fill(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    for (int y = std::max(0, y1); y <= std::min(height - 1, y2); ++y)
        for (int x = std::max(0, x1); x <= std::min(width - 1, x2); ++x) set(x, y, colour);
}

void Canvas::frame(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    line(x1, y1, x2, y1, colour);
    line(x1, y2, x2, y2, colour);
    line(x1, y1, x1, y2, colour);
    line(x2, y1, x2, y2, colour);
}

// Bresenham's integer walk, both ends included; dy is kept negative so that one error term serves
// every slope. From (0, 0) to (4, 2), err starts at 4 - 2 = 2 and the pixels are (0, 0), (1, 1),
// (2, 1), (3, 2) and (4, 2).
void Canvas::line(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        set(x1, y1, colour);
        if (x1 == x2 && y1 == y2) break;
        // Taken once, before err changes, so that both tests judge the same position and may both
        // step, which gives a diagonal move.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void Canvas::blit(const Canvas& src, int x, int y, int transparent) {
    for (int sy = 0; sy < src.height; ++sy)
        for (int sx = 0; sx < src.width; ++sx) {
            const std::uint8_t c = src.at(sx, sy);
            if (transparent >= 0 && c == transparent) continue;
            set(x + sx, y + sy, c);
        }
}

Canvas Canvas::crop(int x, int y, int w, int h) const {
    Canvas out(w, h, 0);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) out.set(xx, yy, at(x + xx, y + yy));
    return out;
}

Canvas Canvas::mirrored() const {
    Canvas out(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.set(width - 1 - x, y, at(x, y));
    return out;
}

void Canvas::replace(std::uint8_t from, std::uint8_t to) { std::replace(pixels.begin(), pixels.end(), from, to); }

Canvas scaled(const Canvas& src, int w, int h) {
    Canvas out(w, h, 0);
    // Integer division rounds down to the source pixel: going from 4 columns to 2 reads columns 0
    // and 2.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.set(x, y, src.at(x * src.width / w, y * src.height / h));
    return out;
}
