// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A rectangle of palette indices: what every painter of artgen draws into and
// what the PCX and PNG writers take.

#include <cstdint>
#include <vector>

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Canvas() = default;
    Canvas(int w, int h, std::uint8_t fill_colour);

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint8_t at(int x, int y) const;          // 0 outside
    void set(int x, int y, std::uint8_t colour);  // clipped

    // Rectangles are inclusive of both corners, clipped to the canvas.
    void fill(int x1, int y1, int x2, int y2, std::uint8_t colour);
    void frame(int x1, int y1, int x2, int y2, std::uint8_t colour);
    void line(int x1, int y1, int x2, int y2, std::uint8_t colour);

    // Copies src with its top left at (x, y); pixels equal to transparent
    // (when it is 0..255) are skipped.
    void blit(const Canvas& src, int x, int y, int transparent = -1);
    Canvas crop(int x, int y, int w, int h) const;
    Canvas mirrored() const;
    // Every pixel of colour from becomes colour to.
    void replace(std::uint8_t from, std::uint8_t to);
};

// Nearest-neighbour reduction or enlargement to an exact size.
Canvas scaled(const Canvas& src, int w, int h);
