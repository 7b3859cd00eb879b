// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything artgen makes, rendered in memory: the map file's text, the
// pictures that become PCX files, and extra previews (assembled views and
// enlargements) that exist only as PNG files for people to look at.

#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

struct Picture {
    std::string file;  // name without extension, as the game knows it
    Canvas canvas;
    int scale = 1;  // enlargement of its preview
};

struct ArtSet {
    std::string map_text;
    std::vector<Picture> pictures;  // the working files' pictures
    std::vector<Picture> previews;  // previews only
};

ArtSet render_art(const std::string& source_folder, const std::string& font_folder);
