// SPDX-License-Identifier: GPL-3.0-or-later
// Reading font files and laying a font's glyphs out by the game's character codes.
#include "tools/psf_font/psf_font.h"

#include <zlib.h>

#include <algorithm>

namespace psf {

namespace {

// Code page 437, codes 128..255.
constexpr std::array<std::uint16_t, 128> kCp437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

}  // namespace

// Appends blocks of up to 8192 bytes until zlib reports the end. Each way out after a successful
// open closes the file first.
std::optional<std::vector<std::uint8_t>> read_gz_file(const std::string& path, std::string& error) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 8192> chunk{};
    for (;;) {
        const int got = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()));
        // A negative count is a read error and 0 is the end of the data, so the two must be told
        // apart.
        if (got < 0) {
            error = "cannot read " + path;
            gzclose(file);
            return std::nullopt;
        }
        if (got == 0) break;
        // A font is some kilobytes; a file that unpacks to far more is no font.
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxFileBytes) {
            // The shift turns bytes into MiB: 8u << 20 prints as 8.
            error = path + " unpacks to more than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
            gzclose(file);
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    }
    gzclose(file);
    return bytes;
}

// Glyphs are visited in rising order and try_emplace leaves an existing entry alone, which is what
// makes the first claim win. A font without a table gives an empty index.
std::map<std::uint32_t, std::size_t> unicode_index(const Font& font) {
    std::map<std::uint32_t, std::size_t> index;
    for (std::size_t glyph = 0; glyph < font.unicode.size(); ++glyph)
        for (std::uint32_t u : font.unicode[glyph]) index.try_emplace(u, glyph);
    return index;
}

// Code 225 reads entry 97 of the table, 0x00DF. Codes 0..31 and 127 give 0, which the caller takes
// as no character.
std::uint32_t code_to_unicode(int code) {
    if (code >= 32 && code <= 126) return static_cast<std::uint32_t>(code);
    if (code >= 128 && code <= 255) return kCp437High[static_cast<std::size_t>(code - 128)];
    return 0;
}

GlyphTable map_to_codes(const Font& font) {
    // Starts all zero, so each code skipped below is left blank.
    GlyphTable table{};
    const auto index = unicode_index(font);
    // Keeps a tall glyph from running into the next slot: of 32 rows 16 are copied, and of 8 rows
    // all 8, with the other half of the slot blank.
    const int rows = std::min(font.height, kRowsPerSlot);
    for (int code = 0; code < kGlyphs; ++code) {
        const std::uint32_t wanted = code_to_unicode(code);
        if (wanted == 0) continue;
        const auto found = index.find(wanted);
        if (found == index.end()) continue;
        // Row 3 of code 65 lands at 65 * 16 + 3 = 1043. In a font 16 pixels wide a row takes two
        // bytes, so the same row is read 6 bytes into its glyph.
        for (int row = 0; row < rows; ++row) {
            // A row's first byte holds its left 8 pixels.
            table[static_cast<std::size_t>(code * kRowsPerSlot + row)] =
                font.glyphs[found->second * font.glyph_bytes() + static_cast<std::size_t>(row * font.row_bytes())];
        }
    }
    return table;
}

}  // namespace psf
