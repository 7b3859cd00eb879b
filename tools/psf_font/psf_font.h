#pragma once
// Reading a PC Screen Font (PSF1, as the console fonts of the system come,
// gzip-compressed) and laying its glyphs out by the game's character codes:
// 32..126 as ASCII, 128..255 as code page 437, found through the font's
// unicode table; every other code, and any character the font lacks, blank.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace psf {

inline constexpr int kGlyphs = 256;
inline constexpr int kRowsPerSlot = 16;  // glyph c at 16c, one byte a row, bit 7 leftmost
using GlyphTable = std::array<std::uint8_t, kGlyphs * kRowsPerSlot>;

struct Font {
    int height = 0;                              // rows per glyph in the font
    std::vector<std::uint8_t> glyphs;            // glyph_count * height bytes
    std::vector<std::vector<std::uint32_t>> unicode;  // per glyph, the characters it shows
};

// Parses a PSF1 font (uncompressed bytes). Fails without a unicode table, on
// glyphs higher than 16 rows or wider than 8 pixels, and on short data.
std::optional<Font> parse_psf1(std::span<const std::uint8_t> bytes, std::string& error);

// Reads a file, gzip-compressed or not (zlib's gz* reading takes both).
std::optional<std::vector<std::uint8_t>> read_gz_file(const std::string& path, std::string& error);

// The character that the game's code shows: ASCII 32..126, code page 437 for
// 128..255, 0 (none) for the rest.
std::uint32_t code_to_unicode(int code);

// The 256 glyphs by character code; rows below the font's height stay 0.
GlyphTable map_to_codes(const Font& font);

}  // namespace psf
