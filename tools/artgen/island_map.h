// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The island map file as the game reads it: 24 rows of 32 tile letters.
// Tiles are numbered from 1; tile (c, r) covers pixels 20c - 20 .. 20c - 1
// by 20r - 20 .. 20r - 1.

#include <array>
#include <string>

inline constexpr int kMapColumns = 32;
inline constexpr int kMapRows = 24;
inline constexpr int kTile = 20;

struct IslandMap {
    std::array<std::string, kMapRows> rows;

    // The letter of tile (c, r), or a blank outside the map.
    char at(int c, int r) const;
    // The letter of the tile under pixel (x, y).
    char at_pixel(int x, int y) const { return at(x / kTile + 1, y / kTile + 1); }
};

// Reads and checks the map: exactly 24 lines of 32 letters, no blanks, commas
// or double quotes (the game reads each line as one text item).
IslandMap load_island_map(const std::string& path);

// The map file's bytes as shipped: the 24 rows, each ended by CR LF.
std::string island_map_file_text(const IslandMap& map);
