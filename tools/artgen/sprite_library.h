// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hand-drawn pixel art: text grids, one character per pixel, with a
// legend that maps characters to palette indices. A sprite file holds legend
// blocks and sprites:
//
//   legend                 characters and their colours; later blocks add to
//   . 15  transparent      or override what earlier blocks said
//   k 186 outline
//   end
//   sprite house_5 20x20   then exactly 20 rows of 20 characters
//   mirror walk_right walk_left          a left-right mirror image
//   flip arrow_down arrow_up             an upside-down image
//   variant dress_blue dress_red r=9 R=1 the same grid with other colours
//
// Each sprite keeps its characters as well as its colours, so that builders
// can tell the parts of a picture apart (the roof of a building, say).

#include <array>
#include <map>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

struct GridSprite {
    std::string name;
    std::string origin;  // "file:line" for messages
    int width = 0;
    int height = 0;
    std::string cells;              // width * height characters, by rows
    std::array<int, 128> legend{};  // character -> palette index, -1 unset

    char cell(int x, int y) const { return cells[static_cast<std::size_t>(y * width + x)]; }
    Canvas canvas() const;
};

class SpriteLibrary {
public:
    void load_file(const std::string& path);
    void load_folder(const std::string& folder);  // every *.txt, in name order

    bool has(const std::string& name) const { return sprites_.count(name) != 0; }
    const GridSprite& grid(const std::string& name) const;
    Canvas canvas(const std::string& name) const { return grid(name).canvas(); }
    std::vector<std::string> names() const;

private:
    std::map<std::string, GridSprite> sprites_;
};
