// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An icon from a pixel-art sprite: cut to what it draws, enlarged by the
// largest whole number that fits (nearest neighbour, so the pixels stay
// crisp), or, where even the sprite itself is too large, reduced by
// averaging areas; centred on a transparent square.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/artgen/sprite_library.h"

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, by rows, straight alpha

    std::uint8_t alpha(int x, int y) const { return rgba[static_cast<std::size_t>((y * width + x) * 4 + 3)]; }
};

// Sprite pixels of colour 15 and those drawn with one of the cleared
// characters are transparent.
RgbaImage render_icon(const GridSprite& sprite, std::string_view cleared, int size);
