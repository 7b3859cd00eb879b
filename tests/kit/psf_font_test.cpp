// The console-font reader behind the built-in font and the data pack's font file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/psf_font/psf_font.h"

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A 256-glyph PSF1 font of the given height: glyph g has every row g; the
// table says glyph 5 shows 'A', glyph 7 shows e-acute (and a sequence that
// must be ignored), glyph 9 shows the box line U+2500.
std::vector<std::uint8_t> tiny_font(int height, bool with_table = true) {
    std::vector<std::uint8_t> f = {0x36, 0x04, static_cast<std::uint8_t>(with_table ? 0x02 : 0x00),
                                   static_cast<std::uint8_t>(height)};
    for (int g = 0; g < 256; ++g)
        for (int r = 0; r < height; ++r) f.push_back(static_cast<std::uint8_t>(g));
    if (!with_table) return f;
    for (int g = 0; g < 256; ++g) {
        if (g == 5) put16(f, 'A');
        if (g == 7) {
            put16(f, 0x00E9);
            put16(f, 0xFFFE);
            put16(f, 'A');  // part of a sequence: not a plain 'A'
            put16(f, 0x0301);
        }
        if (g == 9) put16(f, 0x2500);
        put16(f, 0xFFFF);
    }
    return f;
}

TEST(PsfFont, MapsAsciiAndCodePage437ThroughTheUnicodeTable) {
    std::string error;
    const auto font = psf::parse_psf1(tiny_font(14), error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->height, 14);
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
    cut.resize(1000);
    EXPECT_FALSE(psf::parse_psf1(cut, error)) << "cut short";
    auto tall = tiny_font(14);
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

TEST(PsfFont, CodesToCharacters) {
    EXPECT_EQ(psf::code_to_unicode('a'), static_cast<std::uint32_t>('a'));
    EXPECT_EQ(psf::code_to_unicode(0x80), 0x00C7u);
    EXPECT_EQ(psf::code_to_unicode(0xFF), 0x00A0u);
    EXPECT_EQ(psf::code_to_unicode(127), 0u);
    EXPECT_EQ(psf::code_to_unicode(10), 0u);
}

}  // namespace
