// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Console fonts (PSF1 and PSF2, gzip-compressed) read at build time from the
// system's console-setup fonts, for the words baked into the pictures. No
// glyph data is kept in the sources. The files are read by psf_font_reader
// (tools/psf_font), the same reader that makes the kit's fonts.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "tools/artgen/canvas.h"
#include "tools/psf_font/psf_font.h"

class PsfFont {
public:
    static PsfFont load(const std::string& path);  // throws SourceError
    explicit PsfFont(psf::Font font);              // a font read already, e.g. made by a test
    PsfFont() = default;                           // no glyphs: draws nothing

    int width() const { return font_.width; }
    int height() const { return font_.height; }
    bool pixel(char32_t ch, int x, int y) const;

    // Proportional setting: each glyph takes its inked columns plus `gap`
    // pixels; a blank takes `space` pixels.
    int measure(std::string_view text, int gap = 1, int space = 4) const;
    // Draws the text's glyph pixels in colour with (x, y) the top left of the
    // cells; returns the width used.
    int draw(Canvas& canvas, int x, int y, std::string_view text, std::uint8_t colour, int gap = 1,
             int space = 4) const;
    // Fixed-cell setting, one cell per character as the console draws it.
    void draw_fixed(Canvas& canvas, int x, int y, std::string_view text, std::uint8_t colour) const;

    // Inked rows of the font's capitals and lower case: top of "H" to the base
    // line, used to centre words vertically.
    int cap_top() const;
    int baseline() const;

private:
    std::size_t glyph_of(char32_t ch) const;
    void ink_columns(std::size_t glyph, int& first, int& last) const;

    psf::Font font_;
    std::map<std::uint32_t, std::size_t> unicode_;
};
