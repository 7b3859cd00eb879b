// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PNG files of the art: previews of the pictures in the default VGA palette,
// so that people can look at the art without the game, and the RGBA pictures
// of the icons. One writer serves both.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

enum class PngPixels {
    VgaIndexed,  // one palette index a pixel, in the default VGA palette
    Rgba,        // four bytes a pixel
};

// Writes a width x height PNG whose rows fill_row fills, top to bottom (the
// row comes sized for its pixels). False when nothing could be written.
bool write_png_rows(const std::string& path, int width, int height, PngPixels pixels,
                    const std::function<void(int y, std::vector<std::uint8_t>& row)>& fill_row);

// Writes the canvas as a palette PNG, each pixel enlarged to scale x scale.
bool write_png_preview(const std::string& path, const Canvas& canvas, int scale = 1);
