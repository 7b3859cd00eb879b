// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GRAPHICS.PCX, the sprite sheet: every region of the game's sprite table and
// every fixed region at its exact rectangle, from the one table in
// assets/art/sheet.txt:
//
//   region house_5      80   0   99  19      a picture of exactly that size
//   within status_up   599 221  627 249  roster_window  small_up
//
// A "within" line names a region that another picture already covers (the
// status screen's faces are the roster window's Up and Down buttons): it must
// lie inside that region and its pixels must equal the named picture.
// Regions may not overlap otherwise.

#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

struct SheetRegion {
    std::string name;  // the picture drawn there
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string parent;  // for a "within" line: the region that covers it
    std::string origin;  // "file:line"
    int width() const { return x2 - x1 + 1; }
    int height() const { return y2 - y1 + 1; }
};

std::vector<SheetRegion> load_sheet_table(const std::string& path);

using PictureLookup = std::function<const Canvas*(const std::string&)>;

// Draws every region on a 640x480 sheet of colour 15 and checks the table:
// rectangles on the sheet, pictures of the right size, no overlaps but the
// declared ones, and "within" regions matching. Throws SourceError.
Canvas assemble_sheet(const std::vector<SheetRegion>& table, const PictureLookup& lookup);
