// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/psf_font.h"

#include <utility>

#include "tools/artgen/text_source.h"

// Loads a console font and sets text with it on a canvas, one byte of the string per character.
// Each character goes through the Unicode index built by the constructor to a glyph number.
// Proportional text then trims that glyph to its inked columns, while fixed text keeps whole
// cells. The measuring and drawing loops advance in the same steps, so a width measured first is
// the width drawn; change both together. Loading throws SourceError whether the read or the parse
// fails.
PsfFont PsfFont::load(const std::string& path) {
    std::string error;
    const auto bytes = psf::read_gz_file(path, error);
    auto font = bytes ? psf::parse_psf(*bytes, error) : std::nullopt;
    if (!font) throw SourceError("font " + path + ": " + error);
    return PsfFont(std::move(*font));
}

PsfFont::PsfFont(psf::Font font) : font_(std::move(font)), unicode_(psf::unicode_index(font_)) {}

// A character missing from the font's table falls back to the glyph of that
// number (fonts without a table are laid out by code), else to glyph 0.
std::size_t PsfFont::glyph_of(char32_t ch) const {
    const auto it = unicode_.find(static_cast<std::uint32_t>(ch));
    if (it != unicode_.end()) return it->second;
    return ch < font_.glyph_count() ? static_cast<std::size_t>(ch) : 0;
}

bool PsfFont::pixel(char32_t ch, int x, int y) const { return font_.pixel(glyph_of(ch), x, y); }

// A glyph without ink leaves first at the font width and last at -1. Callers test last < first and
// treat it as a space.
void PsfFont::ink_columns(std::size_t glyph, int& first, int& last) const {
    first = font_.width;
    last = -1;
    for (int y = 0; y < font_.height; ++y)
        for (int x = 0; x < font_.width; ++x)
            if (font_.pixel(glyph, x, y)) {
                if (x < first) first = x;
                if (x > last) last = x;
            }
}

int PsfFont::measure(std::string_view text, int gap, int space) const {
    int w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ') {
            w += space;
            continue;
        }
        int first = 0, last = 0;
        // The cast comes first because a negative char would turn into a huge char32_t.
        ink_columns(glyph_of(static_cast<unsigned char>(c)), first, last);
        if (last < first) {
            w += space;
            continue;
        }
        w += last - first + 1;
        // The gap follows a glyph even before a space, but not at the end. With the defaults, two
        // 5-pixel letters around a space give 5 + 1 + 4 + 5 = 15.
        if (i + 1 < text.size()) w += gap;
    }
    return w;
}

int PsfFont::draw(Canvas& canvas, int x, int y, std::string_view text, std::uint8_t colour, int gap, int space) const {
    int pen = x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ') {
            pen += space;
            continue;
        }
        const char32_t ch = static_cast<unsigned char>(c);
        int first = 0, last = 0;
        ink_columns(glyph_of(ch), first, last);
        if (last < first) {
            pen += space;
            continue;
        }
        // Subtracting first puts the leftmost inked column on the pen. Uninked pixels are left as
        // the canvas had them.
        for (int gy = 0; gy < font_.height; ++gy)
            for (int gx = first; gx <= last; ++gx)
                if (pixel(ch, gx, gy)) canvas.set(pen + gx - first, y + gy, colour);
        pen += last - first + 1;
        if (i + 1 < text.size()) pen += gap;
    }
    return pen - x;
}

void PsfFont::draw_fixed(Canvas& canvas, int x, int y, std::string_view text, std::uint8_t colour) const {
    for (std::size_t i = 0; i < text.size(); ++i)
        for (int gy = 0; gy < font_.height; ++gy)
            for (int gx = 0; gx < font_.width; ++gx)
                if (pixel(static_cast<unsigned char>(text[i]), gx, gy))
                    canvas.set(x + static_cast<int>(i) * font_.width + gx, y + gy, colour);
}

// Returns 0 when the glyph for H has no ink.
int PsfFont::cap_top() const {
    for (int y = 0; y < font_.height; ++y)
        for (int x = 0; x < font_.width; ++x)
            if (pixel(U'H', x, y)) return y;
    return 0;
}

int PsfFont::baseline() const {
    for (int y = font_.height - 1; y >= 0; --y)
        for (int x = 0; x < font_.width; ++x)
            if (pixel(U'H', x, y)) return y;
    return font_.height - 1;
}
