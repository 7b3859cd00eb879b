// SPDX-License-Identifier: GPL-3.0-or-later
// The console-font reader behind the built-in font and the data pack's font file.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/psf_font/psf_font.h"

namespace {

// Builds small PSF1 and PSF2 fonts byte by byte in memory and checks how they are parsed, refused
// and laid out by character code. The put helpers append little-endian numbers and UTF-8, and
// tiny_font and tiny_psf2 use them to make whole fonts whose pixels tell which glyph they came
// from. The tests hand those bytes, sometimes damaged, to the parsers and pass the parsed font on
// to map_to_codes or unicode_index. Two tests read installed console fonts instead and need the
// directory in OSTMERE_CONSOLE_FONTS; one writes its own gzip file.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A 256-glyph PSF1 font of the given height: glyph g has every row g; the
// table says glyph 5 shows 'A', glyph 7 shows e-acute (and a sequence that
// must be ignored), glyph 9 shows the box line U+2500.
std::vector<std::uint8_t> tiny_font(int height, bool with_table = true) {
    // The header is two magic bytes, the mode and the height. Mode bit 0x02 announces the
    // character table, so it has to agree with whether the table is appended below.
    std::vector<std::uint8_t> f = {0x36, 0x04, static_cast<std::uint8_t>(with_table ? 0x02 : 0x00),
                                   static_cast<std::uint8_t>(height)};
    for (int g = 0; g < 256; ++g)
        for (int r = 0; r < height; ++r) f.push_back(static_cast<std::uint8_t>(g));
    if (!with_table) return f;
    // The table holds no glyph numbers, only an 0xFFFF after each glyph's entries, so a glyph that
    // shows nothing needs one too. Without it every later entry would belong to the glyph before.
    for (int g = 0; g < 256; ++g) {
        if (g == 5) put16(f, 'A');
        if (g == 7) {
            put16(f, 0x00E9);
            // 0xFFFE starts a sequence, here 'A' with the combining accent U+0301. If the reader
            // took its parts as single characters, glyph 7 would claim 'A' as well as glyph 5.
            put16(f, 0xFFFE);
            put16(f, 'A');  // part of a sequence: not a plain 'A'
            put16(f, 0x0301);
        }
        if (g == 9) put16(f, 0x2500);
        put16(f, 0xFFFF);
    }
    return f;
}

// Low byte first, so 0x864AB572 is stored as 72 B5 4A 86.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Handles one to three bytes, which covers characters up to U+FFFF; a larger one would not fit the
// last branch. U+00E9 gives C3 A9 and U+2500 gives E2 94 80.
void put_utf8(std::vector<std::uint8_t>& out, std::uint32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<std::uint8_t>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<std::uint8_t>(0xC0 | c >> 6));
        out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<std::uint8_t>(0xE0 | c >> 12));
        out.push_back(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
    }
}

// A PSF2 font of 4 glyphs: glyph g inks only its column g (top row) and its
// last column (bottom row). The table says glyph 1 shows 'A' (and a sequence
// that must be ignored), glyph 2 shows e-acute and 'B', glyph 3 the box line.
std::vector<std::uint8_t> tiny_psf2(int width, int height, bool with_table = true) {
    // Rows are padded to whole bytes: 6 and 8 pixels take one byte, 9 and 16 take two.
    const int row_bytes = (width + 7) / 8;
    std::vector<std::uint8_t> f;
    // Eight 32-bit fields in fixed order: magic, version, header size, flags, glyph count, bytes
    // per glyph, height, width. RefusesBrokenPsf2 patches them by byte offset (8 for the header
    // size, 28 for the width), so moving one here breaks those cases.
    put32(f, 0x864AB572);
    put32(f, 0);
    put32(f, 32);
    put32(f, with_table ? 1 : 0);
    put32(f, 4);
    put32(f, static_cast<std::uint32_t>(height * row_bytes));
    put32(f, static_cast<std::uint32_t>(height));
    put32(f, static_cast<std::uint32_t>(width));
    for (int g = 0; g < 4; ++g)
        for (int r = 0; r < height; ++r) {
            std::vector<std::uint8_t> row(static_cast<std::size_t>(row_bytes), 0);
            // The top row inks column g, the bottom row the last column, and -1 leaves the rows
            // between blank. The width must be at least 4, or glyph 3 would write outside its row.
            const int x = r == 0 ? g : r == height - 1 ? width - 1 : -1;
            // The leftmost pixel is the high bit. Column 8 of a 9-pixel row is therefore 0x80 in
            // the second byte.
            if (x >= 0) row[static_cast<std::size_t>(x / 8)] = static_cast<std::uint8_t>(0x80 >> (x % 8));
            f.insert(f.end(), row.begin(), row.end());
        }
    if (!with_table) return f;
    // Here 0xFF ends a glyph's entries and 0xFE starts a sequence. Neither byte can occur in
    // UTF-8, so they cannot be confused with a character. Glyph 0 has no entries, only its
    // terminator.
    f.push_back(0xFF);
    put_utf8(f, 'A');
    f.push_back(0xFE);
    put_utf8(f, 'B');  // part of a sequence: not a plain 'B'
    put_utf8(f, 0x0301);
    f.push_back(0xFF);
    put_utf8(f, 0x00E9);
    put_utf8(f, 'B');
    f.push_back(0xFF);
    put_utf8(f, 0x2500);
    f.push_back(0xFF);
    return f;
}

TEST(PsfFont, MapsAsciiAndCodePage437ThroughTheUnicodeTable) {
    std::string error;
    const auto font = psf::parse_psf1(tiny_font(14), error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->height, 14);
    // The table holds 16 rows for each code, so row r of a code is at code * 16 + r. Every row of
    // glyph g has the value g, which makes each entry below name the glyph it was copied from: 'A'
    // (code 65) must give 5, not 65.
    const psf::GlyphTable table = psf::map_to_codes(*font);
    EXPECT_EQ(table['A' * 16], 5);
    EXPECT_EQ(table['A' * 16 + 13], 5);
    EXPECT_EQ(table['A' * 16 + 14], 0) << "rows below the font's height stay blank";
    EXPECT_EQ(table[0x82 * 16], 7) << "code page 437 e-acute";
    EXPECT_EQ(table[0xC4 * 16], 9) << "code page 437 horizontal line";
    EXPECT_EQ(table['B' * 16], 0) << "a character the font lacks is blank";
    EXPECT_EQ(table[5 * 16], 0) << "control codes are blank";
}

TEST(PsfFont, RefusesWhatItCannotUse) {
    std::string error;
    EXPECT_FALSE(psf::parse_psf1(tiny_font(14, false), error)) << "no unicode table";
    auto cut = tiny_font(14);
    // A 14-row font has 4 + 256 * 14 = 3588 bytes before its table, so 1000 ends among the glyphs.
    cut.resize(1000);
    EXPECT_FALSE(psf::parse_psf1(cut, error)) << "cut short";
    auto tall = tiny_font(14);
    // Only the height byte changes; the glyph data is still that of 14 rows.
    tall[3] = 32;
    EXPECT_FALSE(psf::parse_psf1(tall, error)) << "too high";
    auto psf2 = tiny_font(14);
    psf2[0] = 0x72;
    EXPECT_FALSE(psf::parse_psf1(psf2, error)) << "not PSF1";
    EXPECT_FALSE(psf::read_gz_file("/nonexistent/font.psf.gz", error));
}

TEST(PsfFont, ReadsTheSystemsBoldConsoleFont) {
    std::string error;
    const auto bytes = psf::read_gz_file(std::string(OSTMERE_CONSOLE_FONTS) + "/Lat15-TerminusBold16.psf.gz", error);
    ASSERT_TRUE(bytes) << error;
    const auto font = psf::parse_psf1(*bytes, error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->height, 16);
    const psf::GlyphTable table = psf::map_to_codes(*font);
    // Counts the rows with any ink, not the pixels; one such row is enough.
    auto inked = [&](int code) {
        int ink = 0;
        for (int r = 0; r < 16; ++r) ink += table[static_cast<std::size_t>(code * 16 + r)] != 0;
        return ink > 0;
    };
    EXPECT_TRUE(inked('A'));
    EXPECT_TRUE(inked('~'));
    EXPECT_TRUE(inked(0x82));  // e-acute
    EXPECT_FALSE(inked(' '));
    EXPECT_FALSE(inked(1));
}

TEST(PsfFont, ReadsPsf2OfEveryWidthUpTo16) {
    // 8 and 9 are the two sides of the step from one byte per row to two, and 16x32 is the largest
    // cell accepted: RefusesBrokenPsf2 has 17 wide and 33 high turned down.
    for (const auto& [width, height] : {std::pair{6, 12}, {8, 16}, {9, 10}, {16, 32}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        std::string error;
        const auto font = psf::parse_psf(tiny_psf2(width, height), error);
        ASSERT_TRUE(font) << error;
        EXPECT_EQ(font->width, width);
        EXPECT_EQ(font->height, height);
        ASSERT_EQ(font->glyph_count(), 4u);
        for (std::size_t g = 0; g < 4; ++g) {
            for (int x = 0; x < width; ++x) {
                EXPECT_EQ(font->pixel(g, x, 0), x == static_cast<int>(g)) << "glyph " << g << " column " << x;
                EXPECT_EQ(font->pixel(g, x, height - 1), x == width - 1) << "glyph " << g << " column " << x;
            }
        }
        // Glyph 3 has ink in column width - 1 of this row, so reading one column too far must not
        // run into neighbouring bits.
        EXPECT_FALSE(font->pixel(3, width, height - 1)) << "outside the cell";
        EXPECT_FALSE(font->pixel(4, 0, 0)) << "past the last glyph";
        EXPECT_EQ(font->unicode[1], std::vector<std::uint32_t>{'A'});
        // The characters keep the order of the table, and the sequence in glyph 1 leaves nothing
        // behind in its list.
        EXPECT_EQ(font->unicode[2], (std::vector<std::uint32_t>{0x00E9, 'B'}));
        EXPECT_EQ(font->unicode[3], std::vector<std::uint32_t>{0x2500});
    }
}

TEST(PsfFont, ReadsFontsWithoutTableForThePictures) {
    std::string error;
    const auto psf2 = psf::parse_psf(tiny_psf2(8, 8, false), error);
    ASSERT_TRUE(psf2) << error;
    EXPECT_EQ(psf2->glyph_count(), 4u);
    EXPECT_TRUE(psf::unicode_index(*psf2).empty());
    const auto psf1 = psf::parse_psf(tiny_font(14, false), error);
    ASSERT_TRUE(psf1) << error;
    EXPECT_EQ(psf1->width, 8);
    EXPECT_EQ(psf1->glyph_count(), 256u);
    // The same bytes were just accepted by parse_psf; only parse_psf1 insists on the table.
    EXPECT_FALSE(psf::parse_psf1(tiny_font(14, false), error)) << "the kit needs the table";
    EXPECT_FALSE(psf::parse_psf1(tiny_psf2(8, 8), error)) << "the kit takes PSF1 only";
}

TEST(PsfFont, RefusesBrokenPsf2) {
    // Takes the font by value and returns the patched copy, so good stays intact for the next case
    // and calls can be nested.
    const auto set32 = [](std::vector<std::uint8_t> f, std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k) f[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
        return f;
    };
    const auto good = tiny_psf2(8, 8);
    // The header takes 32 bytes and four 8-byte glyphs follow, so the table starts at 64. Byte 64
    // is glyph 0's terminator and byte 65 the 'A' of glyph 1.
    const std::size_t table_at = 32 + 4 * 8;
    auto cut_table = good;
    cut_table.pop_back();
    auto lone_continuation = good;
    lone_continuation[table_at + 1] = 0x80;
    auto unfinished_utf8 = tiny_psf2(8, 8, false);
    // Three terminators close glyphs 0 to 2; glyph 3 then gets the first two bytes of U+2500
    // without the third. The font was built without a table, so the flag at offset 12 has to be
    // set as well, or these bytes would not be announced as one.
    unfinished_utf8.insert(unfinished_utf8.end(), {0xFF, 0xFF, 0xFF, 0xE2, 0x94});
    unfinished_utf8 = set32(unfinished_utf8, 12, 1);
    // The case of 33 rows patches the glyph size along with the height, so that the two still
    // agree.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"header cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)},
        {"17 pixels wide", set32(good, 28, 17)},
        {"0 pixels wide", set32(good, 28, 0)},
        {"33 rows high", set32(set32(good, 24, 33), 20, 33)},
        {"glyph size not width by height", set32(good, 20, 9)},
        {"header size below 32", set32(good, 8, 16)},
        {"header size past the end", set32(good, 8, 100000)},
        {"no glyphs", set32(good, 16, 0)},
        {"glyph data cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 60)},
        {"a count that would overflow", set32(good, 16, 0xFFFFFFFF)},
        {"unicode table cut short", cut_table},
        {"a lone UTF-8 continuation byte", lone_continuation},
        {"UTF-8 cut off at the end", unfinished_utf8},
        {"neither PSF1 nor PSF2", std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so that a message left by an earlier one cannot pass for
        // this one's.
        std::string error;
        EXPECT_FALSE(psf::parse_psf(c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(PsfFont, FirstGlyphClaimingACharacterWins) {
    std::string error;
    auto font = psf::parse_psf(tiny_psf2(8, 8), error);
    ASSERT_TRUE(font) << error;
    // Replaces glyph 3's list, which drops U+2500 and makes it a second claimant for 'A' and 'B'.
    // The lower glyph number must win both.
    font->unicode[3] = {'A', 'B'};
    const auto index = psf::unicode_index(*font);
    EXPECT_EQ(index.at('A'), 1u);
    EXPECT_EQ(index.at('B'), 2u) << "the B inside glyph 1's sequence does not count";
    EXPECT_EQ(index.count(0x2500), 0u);
}

TEST(PsfFont, WideFontsGiveTheKitLayoutTheirTopLeft) {
    std::string error;
    const auto font = psf::parse_psf(tiny_psf2(16, 32), error);
    ASSERT_TRUE(font) << error;
    const psf::GlyphTable table = psf::map_to_codes(*font);
    // Column 1 is 0x80 >> 1 = 0x40. The rows here are two bytes wide and the table keeps one.
    EXPECT_EQ(table['A' * 16], 0x40) << "glyph 1: column 1 of the top row";
    EXPECT_EQ(table['A' * 16 + 15], 0) << "the bottom row is past the 16 kept";
    EXPECT_EQ(table[0x82 * 16], 0x20) << "glyph 2 by e-acute";
}

TEST(PsfFont, ReadsTheSystemsPsf2Fonts) {
    for (const auto& [name, width, height] :
         {std::tuple{"Lat15-TerminusBold32x16", 16, 32}, {"Lat15-Terminus12x6", 6, 12}}) {
        SCOPED_TRACE(name);
        std::string error;
        const auto bytes = psf::read_gz_file(std::string(OSTMERE_CONSOLE_FONTS) + "/" + name + ".psf.gz", error);
        ASSERT_TRUE(bytes) << error;
        const auto font = psf::parse_psf(*bytes, error);
        ASSERT_TRUE(font) << error;
        EXPECT_EQ(font->width, width);
        EXPECT_EQ(font->height, height);
        const auto index = psf::unicode_index(*font);
        ASSERT_TRUE(index.count('W'));
        int left = 0, right = 0;
        for (int y = 0; y < height; ++y) {
            // Looks at the two outermost columns on each side. If only the first byte of a
            // 16-pixel row were read, columns 14 and 15 would be blank and the right-hand count
            // zero.
            left += font->pixel(index.at('W'), 0, y) || font->pixel(index.at('W'), 1, y);
            right += font->pixel(index.at('W'), width - 2, y) || font->pixel(index.at('W'), width - 1, y);
        }
        EXPECT_GT(left, 0);
        EXPECT_GT(right, 0) << "the right edge of a W is inked";
    }
}

TEST(PsfFont, RefusesAFileThatUnpacksTooLarge) {
    const std::string path = testing::TempDir() + "/psf_font_too_large.gz";
    gzFile out = gzopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    const std::vector<std::uint8_t> zeros(1 << 20, 0);
    // The loop stops only once written is above the limit, so the unpacked size exceeds it
    // whatever its value, while the zeros pack into a small file.
    for (std::size_t written = 0; written <= psf::kMaxFileBytes; written += zeros.size())
        ASSERT_EQ(gzwrite(out, zeros.data(), static_cast<unsigned>(zeros.size())), static_cast<int>(zeros.size()));
    // Closing writes out what zlib still holds, so it must come before the read.
    gzclose(out);
    std::string error;
    EXPECT_FALSE(psf::read_gz_file(path, error));
    EXPECT_NE(error.find("unpacks to more than"), std::string::npos) << error;
    std::remove(path.c_str());
}

TEST(PsfFont, CodesToCharacters) {
    EXPECT_EQ(psf::code_to_unicode('a'), static_cast<std::uint32_t>('a'));
    // 0x80 is C with cedilla and 0xFF the no-break space, the first and last codes of the upper
    // half of code page 437. Zero stands for a code with no character.
    EXPECT_EQ(psf::code_to_unicode(0x80), 0x00C7u);
    EXPECT_EQ(psf::code_to_unicode(0xFF), 0x00A0u);
    EXPECT_EQ(psf::code_to_unicode(127), 0u);
    EXPECT_EQ(psf::code_to_unicode(10), 0u);
}

}  // namespace
