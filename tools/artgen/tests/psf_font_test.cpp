// SPDX-License-Identifier: GPL-3.0-or-later
// Setting words in the console fonts: proportional and fixed cells, the
// fallback for characters a font's table lacks, and fonts wider than a byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <unistd.h>

#include "tools/artgen/canvas.h"
#include "tools/artgen/psf_font.h"
#include "tools/artgen/text_source.h"

namespace {

// Measures and draws text with a small hand-made font whose inked columns are known, so each
// expected x can be worked out on paper. Proportional drawing trims a glyph to its ink, while
// fixed drawing keeps the whole cell; the same two letters are used to tell them apart. The last
// test loads real fonts from ARTGEN_FONT_DIR and needs them to be there.
constexpr std::uint8_t kInk = 7;

// A 16x4 font of 3 glyphs: glyph 0 blank, glyph 1 an 'I' inked in columns
// 5..12 of every row (across both bytes of a row), glyph 2 an 'H' inked in
// columns 0 and 15 of rows 1 and 2.
psf::Font wide_font() {
    psf::Font f;
    f.width = 16;
    f.height = 4;
    // A row of 16 pixels takes 2 bytes, so a glyph of 4 rows takes 8 and glyph n starts at byte n
    // * 8.
    f.glyphs.assign(3 * f.glyph_bytes(), 0);
    for (std::size_t row = 0; row < 4; ++row) {
        f.glyphs[1 * 8 + row * 2] = 0x07;      // columns 5..7
        f.glyphs[1 * 8 + row * 2 + 1] = 0xF8;  // columns 8..12
    }
    for (std::size_t row = 1; row <= 2; ++row) {
        f.glyphs[2 * 8 + row * 2] = 0x80;      // column 0
        f.glyphs[2 * 8 + row * 2 + 1] = 0x01;  // column 15
    }
    // The position in this list is the glyph number. Glyph 0 has no character and serves as the
    // blank fallback.
    f.unicode = {{}, {'I'}, {'H'}};
    return f;
}

class PictureFontWide : public testing::Test {
protected:
    PsfFont font{wide_font()};
    Canvas canvas{64, 8, 0};
};

TEST_F(PictureFontWide, SetsWordsByTheirInkedColumns) {
    EXPECT_EQ(font.measure("I"), 8);
    EXPECT_EQ(font.measure("II"), 17) << "8 + gap + 8";
    // The gap is 1 and a space is 4: 8 + 1 + 4 + 8 = 21.
    EXPECT_EQ(font.measure("I I"), 21) << "8 + gap + space + 8";
    EXPECT_EQ(font.draw(canvas, 10, 2, "I I", kInk), 21);
    EXPECT_EQ(canvas.at(9, 2), 0);
    // The 'I' is inked from column 5 of its cell, yet its ink starts right at the given x: columns
    // 5..12 land on 10..17.
    EXPECT_EQ(canvas.at(10, 2), kInk);
    EXPECT_EQ(canvas.at(17, 5), kInk);
    EXPECT_EQ(canvas.at(18, 2), 0);
    EXPECT_EQ(canvas.at(23, 2), kInk) << "10 + 8 + gap + space";
    EXPECT_EQ(canvas.at(30, 5), kInk);
    EXPECT_EQ(canvas.at(31, 5), 0);
    // Rows 1 and 2 are the inked rows of the 'H'. The 'I' fills rows 0..3, so taking the limits
    // from it would give other numbers.
    EXPECT_EQ(font.cap_top(), 1);
    EXPECT_EQ(font.baseline(), 2);
}

TEST_F(PictureFontWide, FixedCellsAreTheFontsFullWidth) {
    font.draw_fixed(canvas, 0, 0, "HI", kInk);
    EXPECT_EQ(canvas.at(0, 1), kInk);
    EXPECT_EQ(canvas.at(15, 2), kInk);
    EXPECT_EQ(canvas.at(15, 0), 0);
    // The second cell starts at 16 and keeps its blank left columns, so the ink of the 'I' covers
    // 21..28.
    EXPECT_EQ(canvas.at(16 + 4, 0), 0);
    EXPECT_EQ(canvas.at(16 + 5, 0), kInk);
    EXPECT_EQ(canvas.at(16 + 12, 3), kInk);
    EXPECT_EQ(canvas.at(16 + 13, 3), 0);
}

TEST_F(PictureFontWide, CharactersMissingFromTheTableFallBackToTheirNumber) {
    EXPECT_TRUE(font.pixel(U'\x02', 0, 1)) << "glyph 2 by its number";
    EXPECT_FALSE(font.pixel(U'\xC8', 5, 0)) << "past the glyphs: blank glyph 0";
    EXPECT_FALSE(font.pixel(U'I', 16, 0)) << "outside the cell";
    // 'x' is character 120, beyond the 3 glyphs, so it ends at blank glyph 0, which has no ink to
    // measure.
    EXPECT_EQ(font.measure("x"), 4) << "a blank glyph takes a space";
}

TEST(PictureFont, EmptyFontDrawsNothing) {
    const PsfFont font;
    Canvas canvas(8, 8, 0);
    font.draw_fixed(canvas, 0, 0, "A", kInk);
    // With no glyphs at all the character still advances by the width of a space.
    EXPECT_EQ(font.draw(canvas, 0, 0, "A", kInk), 4);
    for (std::uint8_t p : canvas.pixels) EXPECT_EQ(p, 0);
}

TEST(PictureFont, LoadsTheSystemsFontsAndRefusesOthers) {
    const std::string folder = ARTGEN_FONT_DIR;
    const PsfFont title = PsfFont::load(folder + "/Lat15-TerminusBold32x16.psf.gz");
    EXPECT_EQ(title.width(), 16);
    EXPECT_EQ(title.height(), 32);
    EXPECT_GT(title.measure("W"), 8) << "a W of the logo's font is wider than one byte";
    const PsfFont small = PsfFont::load(folder + "/Lat15-Terminus12x6.psf.gz");
    EXPECT_EQ(small.width(), 6);
    EXPECT_EQ(small.height(), 12);
    EXPECT_LT(small.cap_top(), small.baseline());

    EXPECT_THROW(PsfFont::load(folder + "/no-such-font.psf.gz"), SourceError);
    const std::string not_font =
        (std::filesystem::temp_directory_path() / ("artgen_not_font_" + std::to_string(::getpid()) + ".psf")).string();
    // The temporary stream closes at the end of this statement, so the text is on disk before load
    // reads it.
    std::ofstream(not_font, std::ios::binary) << "not a font at all";
    EXPECT_THROW(PsfFont::load(not_font), SourceError);
    std::filesystem::remove(not_font);
}

}  // namespace
