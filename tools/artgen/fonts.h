// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console fonts the pictures' words are set in, read from the system's
// console-setup folder at build time.

#include <string>

#include "tools/artgen/psf_font.h"

struct Fonts {
    PsfFont label;    // bold 8x14: button labels and headings
    PsfFont heading;  // bold 8x16: titles of the help pictures
    PsfFont small;    // 6x12: captions and legends
    PsfFont title;    // bold 16x32: the name of the game
    PsfFont console;  // 8x14 in fixed cells: the programs' own text in sample screens
};

Fonts load_fonts(const std::string& folder);
