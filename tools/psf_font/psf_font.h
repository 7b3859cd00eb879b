// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a PC Screen Font (PSF1 or PSF2, as the console fonts of the system
// come, gzip-compressed) and laying its glyphs out by the game's character
// codes: 32..126 as ASCII, 128..255 as code page 437, found through the
// font's unicode table; every other code, and any character the font lacks,
// blank. The kit's fonts take PSF1 of at most 8x16; the picture renderer's
// labels take either kind up to 16 pixels wide.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace psf {

inline constexpr int kGlyphs = 256;
inline constexpr int kRowsPerSlot = 16;  // glyph c at 16c, one byte a row, bit 7 leftmost
using GlyphTable = std::array<std::uint8_t, kGlyphs * kRowsPerSlot>;

inline constexpr int kMaxWidth = 16;   // pixels; two bytes a row at most
inline constexpr int kMaxHeight = 32;  // rows, as high as console fonts go

struct Font {
    int width = 8;                     // pixels per row (PSF1 is always 8)
    int height = 0;                    // rows per glyph
    std::vector<std::uint8_t> glyphs;  // glyph after glyph, rows top down, bit 7 of a row's first byte leftmost
    std::vector<std::vector<std::uint32_t>> unicode;  // per glyph, the characters it shows (all empty without a table)

    int row_bytes() const { return (width + 7) / 8; }
    std::size_t glyph_bytes() const { return static_cast<std::size_t>(height) * static_cast<std::size_t>(row_bytes()); }
    std::size_t glyph_count() const { return unicode.size(); }
    // Whether pixel (x, y) of a glyph is inked; false outside the cell or the font.
    bool pixel(std::size_t glyph, int x, int y) const {
        if (glyph >= glyph_count() || x < 0 || y < 0 || x >= width || y >= height) return false;
        const std::size_t at = glyph * glyph_bytes() + static_cast<std::size_t>(y * row_bytes() + x / 8);
        return ((glyphs[at] >> (7 - x % 8)) & 1) != 0;
    }
};

// Parses a PSF1 font (uncompressed bytes) for the kit. Fails without a
// unicode table, on glyphs higher than 16 rows, and on short data.
std::optional<Font> parse_psf1(std::span<const std::uint8_t> bytes, std::string& error);

// Parses a PSF1 or PSF2 font (uncompressed bytes) of at most kMaxWidth x
// kMaxHeight pixels; the unicode table may be missing. Fails on short data, a
// header that does not add up and a unicode table that is cut short or not
// UTF-8.
std::optional<Font> parse_psf(std::span<const std::uint8_t> bytes, std::string& error);

// Reads a file, gzip-compressed or not (zlib's gz* reading takes both), of at
// most kMaxFileBytes once unpacked.
inline constexpr std::size_t kMaxFileBytes = 8u << 20;
std::optional<std::vector<std::uint8_t>> read_gz_file(const std::string& path, std::string& error);

// Which glyph shows each character of the unicode table; where several glyphs
// claim one character the first of them is taken.
std::map<std::uint32_t, std::size_t> unicode_index(const Font& font);

// The character that the game's code shows: ASCII 32..126, code page 437 for
// 128..255, 0 (none) for the rest.
std::uint32_t code_to_unicode(int code);

// The 256 glyphs by character code; rows below the font's height stay 0. Of a
// font outside 8x16 only the top left 8x16 pixels are taken.
GlyphTable map_to_codes(const Font& font);

}  // namespace psf
