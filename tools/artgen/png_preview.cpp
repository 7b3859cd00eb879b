// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/png_preview.h"

#include <png.h>

#include <array>
#include <cstdio>

#include "kit/vga_palette.h"

// Writes a PNG file through libpng, taking the pixels row by row from a callback. write_png_rows
// opens the file, writes the header and, for indexed pictures, the palette, then calls fill_row
// from the top row down. write_png_preview uses it with a callback that enlarges a canvas by
// repeating its pixels. Both report failure by returning false.
bool write_png_rows(const std::string& path, int width, int height, PngPixels pixels,
                    const std::function<void(int y, std::vector<std::uint8_t>& row)>& fill_row) {
    if (width < 1 || height < 1) return false;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // libpng reports a later error by jumping back to this setjmp, which then returns non-zero, so
    // one branch cleans up after both failed set-up and failed writing.
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    const bool indexed = pixels == PngPixels::VgaIndexed;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) {
        std::array<png_color, 256> colours{};
        for (std::size_t i = 0; i < colours.size(); ++i) {
            colours[i].red = dac_to_8bit(kVgaPalette[i].r);
            colours[i].green = dac_to_8bit(kVgaPalette[i].g);
            colours[i].blue = dac_to_8bit(kVgaPalette[i].b);
        }
        png_set_PLTE(png, info, colours.data(), 256);
    }
    png_write_info(png, info);
    // One buffer serves every row, one byte per pixel when indexed and four for RGBA. fill_row
    // must set all of it, or bytes of the row before remain.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * (indexed ? 1 : 4));
    for (int y = 0; y < height; ++y) {
        fill_row(y, row);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only on closing, so a failed close counts as a failed
    // write.
    return std::fclose(out) == 0;
}

bool write_png_preview(const std::string& path, const Canvas& canvas, int scale) {
    if (scale < 1) return false;
    return write_png_rows(path, canvas.width * scale, canvas.height * scale, PngPixels::VgaIndexed,
                          [&](int y, std::vector<std::uint8_t>& row) {
                              for (std::size_t x = 0; x < row.size(); ++x) {
                                  // Integer division repeats pixels: at scale 3, x = 0 to 2 all
                                  // read column 0.
                                  row[x] = canvas.at(static_cast<int>(x) / scale, y / scale);
                              }
                          });
}
