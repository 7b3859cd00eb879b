// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/fonts.h"

// Loads five fonts in the order in which Fonts declares its members, because the list fills them
// by position, not by name.
Fonts load_fonts(const std::string& folder) {
    return Fonts{
        PsfFont::load(folder + "/Lat15-TerminusBold14.psf.gz"),
        PsfFont::load(folder + "/Lat15-TerminusBold16.psf.gz"),
        PsfFont::load(folder + "/Lat15-Terminus12x6.psf.gz"),
        PsfFont::load(folder + "/Lat15-TerminusBold32x16.psf.gz"),
        PsfFont::load(folder + "/Lat15-Terminus14.psf.gz"),
    };
}
