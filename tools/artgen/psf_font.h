#pragma once
// Console fonts (PSF1 and PSF2, gzip-compressed) read at build time from the
// system's console-setup fonts, for the words baked into the pictures. No
// glyph data is kept in the sources.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/artgen/canvas.h"

class PsfFont {
public:
    static PsfFont load(const std::string& path);  // throws SourceError

    int width() const { return width_; }
    int height() const { return height_; }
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
    int glyph_of(char32_t ch) const;
    void ink_columns(int glyph, int& first, int& last) const;

    int width_ = 0;
    int height_ = 0;
    int bytes_per_row_ = 0;
    int glyph_bytes_ = 0;
    std::vector<std::uint8_t> glyphs_;
    std::map<char32_t, int> unicode_;
};
