// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kit's built-in 8x14 font: glyph tables generated at build time by
// tools/psf_font from a console font of the system (no glyph data lives in
// the sources). 256 glyphs, 16 row bytes each (bit 7 leftmost), of which the
// first kBuiltinFontRows are used.

#include <array>
#include <cstdint>

extern const std::array<std::uint8_t, 4096> kBuiltinFontGlyphs;
extern const int kBuiltinFontGlyphsRows;
