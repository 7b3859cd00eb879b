// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 20x20 tile grid over the 640x480 screen: 32 columns by 24 rows, both
// counted from 1. Tile (c, r) covers x 20c - 20 .. 20c - 1, y 20r - 20 .. 20r - 1.
// Moving sprites use fractional (single-precision) tile positions, turned
// into pixels with nearest() (a half goes to the even neighbour).

#include <cmath>

#include "numbers/floor_div.h"
#include "numbers/rounding.h"

namespace tile_grid {

inline constexpr int kTileSize = 20;
inline constexpr int kColumns = 32;  // INT(639 / 20) + 1
inline constexpr int kRows = 24;     // INT(479 / 20) + 1

// Integer division rounding down, for pixel -> tile index (INT(x / 20)).
using ::floor_div;
// The tile index INT(pixel / 20) (tile index = column - 1).
constexpr int tile_index_at(int pixel) { return static_cast<int>(floor_div(pixel, kTileSize)); }

// Top-left pixel of a tile.
constexpr int tile_left(int column) { return kTileSize * column - kTileSize; }
constexpr int tile_top(int row) { return kTileSize * row - kTileSize; }
// The tile under a pixel.
constexpr int column_at(int x) { return tile_index_at(x) + 1; }
constexpr int row_at(int y) { return tile_index_at(y) + 1; }

// nearest(20v + offset), the product and sum taken in single precision.
inline int scaled_nearest(float v, float offset) {
    return static_cast<int>(nearest(static_cast<double>(static_cast<float>(kTileSize) * v + offset)));
}
// Top-left pixel of a sprite at a fractional tile position: nearest(20x - 20).
inline int point_left(float x) { return scaled_nearest(x, -static_cast<float>(kTileSize)); }
inline int point_top(float y) { return scaled_nearest(y, -static_cast<float>(kTileSize)); }

// INT(v) of a single-precision position.
inline int int_part(float v) { return static_cast<int>(int_floor(static_cast<double>(v))); }
// True on a tile: fractional positions move in quarter tiles.
inline bool whole(float v) { return std::floor(v) == v; }

}  // namespace tile_grid
