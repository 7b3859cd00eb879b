// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads back the 8-bit palette PNGs the screenshots and the art previews are
// written as, one colour index a pixel, so tests can check what a picture
// file really holds.

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/vga_palette.h"

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // by rows

    std::uint8_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    int count(int colour, int x1, int y1, int x2, int y2) const {
        int n = 0;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) n += at(x, y) == colour;
        }
        return n;
    }
    int distinct_colours() const {
        bool seen[256] = {};
        int n = 0;
        for (const std::uint8_t p : pixels) n += !seen[p], seen[p] = true;
        return n;
    }
};

// False unless the file is an 8-bit PNG in the 256 colours of the VGA default
// palette, in their order, that reads to its end.
inline bool read_indexed_png(const std::string& path, IndexedPicture& picture) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(in);
        return false;
    }
    png_init_io(png, in);
    png_read_info(png, info);
    const bool palette = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8 &&
                         png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
    png_colorp colours = nullptr;
    int colour_count = 0;
    bool vga = palette && png_get_PLTE(png, info, &colours, &colour_count) != 0 && colour_count == 256;
    for (int i = 0; vga && i < colour_count; ++i) {
        const VgaColour& c = kVgaPalette[static_cast<std::size_t>(i)];
        vga = colours[i].red == dac_to_8bit(c.r) && colours[i].green == dac_to_8bit(c.g) &&
              colours[i].blue == dac_to_8bit(c.b);
    }
    IndexedPicture read;
    read.width = static_cast<int>(png_get_image_width(png, info));
    read.height = static_cast<int>(png_get_image_height(png, info));
    if (vga) {
        read.pixels.resize(static_cast<std::size_t>(read.width) * static_cast<std::size_t>(read.height));
        for (int y = 0; y < read.height; ++y)
            png_read_row(png, &read.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(read.width)],
                         nullptr);
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(in);
    if (!vga) return false;
    picture = std::move(read);
    return true;
}
