// SPDX-License-Identifier: GPL-3.0-or-later
// Text: cell sizes, mode 0 and mode 1, the kept bitmap and its refusal, the
// 1280-pixel cut, fonts and their refusal.
#include <array>
#include <string>

#include "tests/kit/kit_fixture.h"

namespace {

using Text = KitTest;

// Renders text and examines it in two places, the screen and the kept bitmap. kit_draw_text
// renders into the bitmap and, with kModeSet, also paints the cells; this helper copies the bitmap
// into a zeroed buffer, so a refused or missing copy shows as width 0. The later tests swap the
// font through kit_set_font and repeat the checks with glyphs of known shape.
std::vector<std::uint16_t> last_bitmap(std::size_t words = 12000) {
    std::vector<std::uint16_t> buffer(words, 0);
    kit_last_text_bitmap(buffer);
    return buffer;
}

// Byte 0 is the width, byte 1 the height, then come 256 glyphs of 16 rows: 2 + 256 * 16 = 4098.
// Other sizes make definitions that must be refused.
std::vector<std::uint8_t> font_definition(std::uint8_t width, std::uint8_t height, std::size_t size = 4098) {
    std::vector<std::uint8_t> def(size, 0);
    if (size > 0) def[0] = width;
    if (size > 1) def[1] = height;
    return def;
}

TEST_F(Text, BuiltInFontIsEightByFourteen) {
    EXPECT_EQ(kit_font_height(), 14);
    kit_draw_text(kModeNone, 1, 2, "Hello", 0, 0);
    const auto bitmap = last_bitmap();
    EXPECT_EQ(kit_block_width(bitmap), 40);
    EXPECT_EQ(kit_block_height(bitmap), 14);
}

TEST_F(Text, BuiltInGlyphsComeFromTheConsoleFont) {
    // 'A' has ink, a blank has none; control codes are blank.
    for (const auto& [text, inked] : {std::pair{"A", true}, std::pair{" ", false}, std::pair{"\x01", false},
                                      std::pair{"\xC4", true} /* box-drawing line */}) {
        kit_draw_text(kModeNone, 1, 0, text, 0, 0);
        const auto bitmap = last_bitmap();
        int ink = 0;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 8; ++x) ink += block_pixel(bitmap, x, y) == 1;
        // The cast through unsigned char prints 0xC4 as 196 where char is signed.
        EXPECT_EQ(ink > 0, inked) << static_cast<int>(static_cast<unsigned char>(text[0]));
    }
}

TEST_F(Text, ModeZeroOnlyRendersAndModeOnePaintsTheCells) {
    kit_fill_box(kModeSet, 5, 0, 0, 639, 479);
    kit_draw_text(kModeNone, 12, 3, "AB", 10, 10);
    for (int y = 10; y < 24; ++y)
        for (int x = 10; x < 26; ++x) ASSERT_EQ(pixel(x, y), 5);

    kit_draw_text(kModeSet, 12, 3, "AB", 10, 10);
    int fg = 0, bg = 0;
    for (int y = 10; y < 24; ++y) {
        for (int x = 10; x < 26; ++x) {
            fg += pixel(x, y) == 12;
            bg += pixel(x, y) == 3;
        }
    }
    EXPECT_GT(fg, 0);
    // Each pixel must be either colour, so none of the earlier 5 may remain.
    EXPECT_EQ(fg + bg, 16 * 14) << "every pixel of both cells is painted";
    EXPECT_EQ(pixel(26, 10), 5);
    EXPECT_EQ(pixel(10, 24), 5);

    const auto bitmap = last_bitmap();  // the same block as drawn
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(block_pixel(bitmap, x, y), pixel(10 + x, 10 + y));
}

TEST_F(Text, TextIsClippedAtTheScreenEdge) {
    kit_draw_text(kModeSet, 12, 3, "WIDE", 636, 470);
    // Four columns and ten rows of the first cell fit on the screen. Either text colour will do,
    // as neither is 0.
    EXPECT_NE(pixel(639, 479), 0);
    EXPECT_EQ(pixel(635, 470), 0);
}

TEST_F(Text, RenderedTextIsCutAt1280Pixels) {
    // 200 characters would be 1600 pixels. 160 fill the limit exactly, and 159 stay below it at
    // 1272.
    kit_draw_text(kModeNone, 1, 2, std::string(200, 'x'), 0, 0);
    EXPECT_EQ(kit_block_width(last_bitmap()), 1280);
    kit_draw_text(kModeNone, 1, 2, std::string(160, 'x'), 0, 0);
    EXPECT_EQ(kit_block_width(last_bitmap()), 1280);
    kit_draw_text(kModeNone, 1, 2, std::string(159, 'x'), 0, 0);
    EXPECT_EQ(kit_block_width(last_bitmap()), 1272);
}

TEST_F(Text, EmptyTextKeepsThePreviousBitmap) {
    EXPECT_EQ(kit_block_width(last_bitmap()), 0) << "nothing rendered yet";
    kit_draw_text(kModeNone, 1, 2, "abc", 0, 0);
    kit_draw_text(kModeSet, 1, 2, "", 0, 0);
    // Still the three characters of "abc": empty text neither replaces the bitmap nor paints, even
    // in kModeSet.
    EXPECT_EQ(kit_block_width(last_bitmap()), 24);
    EXPECT_EQ(pixel(0, 0), 0);
}

TEST_F(Text, BitmapIsRefusedWhenTheBufferIsTooSmall) {
    kit_draw_text(kModeNone, 1, 2, "abc", 0, 0);  // 4 + 24 * 14 = 340 bytes
    // 170 words are exactly the 340 bytes needed; 169 are two bytes short, and then nothing is
    // copied, not even a part.
    auto fits = last_bitmap(170);
    EXPECT_EQ(kit_block_width(fits), 24);
    auto refused = last_bitmap(169);
    EXPECT_EQ(kit_block_width(refused), 0);
    // The first pixel word, after two words of width and height.
    EXPECT_EQ(refused[2], 0) << "no pixel copied";
    // The game's scratch array: nearest(length * 112 / 1.8) + 1 words always suffices.
    auto scratch = last_bitmap(static_cast<std::size_t>(3 * 112 / 1.8 + 0.5) + 1);
    EXPECT_EQ(kit_block_width(scratch), 24);
}

struct FontCase {
    const char* what;
    std::vector<std::uint8_t> definition;
    bool accepted;
};

TEST_F(Text, SetFontAcceptsOnlyAnEightBySixteenDefinition) {
    const FontCase cases[] = {
        {"4098 bytes, 8 by 16", font_definition(8, 16), true},
        {"one byte short", font_definition(8, 16, 4097), false},
        {"one byte over", font_definition(8, 16, 4099), false},
        {"empty", {}, false},
        {"14 rows", font_definition(8, 14), false},
        {"16 wide", font_definition(16, 16), false},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Goes back to the built-in font. The first case installs a font of 16 rows, and the
        // refused ones after it expect 14.
        kit_use_backend(backend);
        EXPECT_EQ(kit_set_font(c.definition), c.accepted);
        EXPECT_EQ(kit_font_height(), c.accepted ? 16 : 14);
    }
}

TEST_F(Text, LoadedFontIsSixteenHighAndEveryGlyphIsInstalledWhole) {
    auto def = font_definition(8, 16);
    // Glyph 255 takes the last 16 bytes, 4082 to 4097, so a loader that stops early would leave it
    // incomplete.
    for (int row = 0; row < 16; ++row) def[2 + 255 * 16 + static_cast<std::size_t>(row)] = 0xFF;  // glyph 255 solid
    def[2 + 'A' * 16] = 0x80;  // 'A': one pixel, top left
    ASSERT_TRUE(kit_set_font(def));

    // The literal is split because a hex escape takes in every hex digit that follows, and 'A' is
    // one.
    kit_draw_text(kModeNone, 9, 1,
                  "\xFF"
                  "A",
                  0, 0);
    const auto bitmap = last_bitmap();
    EXPECT_EQ(kit_block_width(bitmap), 16);
    EXPECT_EQ(kit_block_height(bitmap), 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(block_pixel(bitmap, x, y), 9);
    EXPECT_EQ(block_pixel(bitmap, 8, 0), 9);
    EXPECT_EQ(block_pixel(bitmap, 9, 0), 1);
    EXPECT_EQ(block_pixel(bitmap, 8, 1), 1);
}

TEST_F(Text, ShadowedTextThroughTheBitmapLeavesTheBackground) {
    // How the game draws text: render in mode 0 with background 255, then put
    // the bitmap with 255 transparent.
    kit_fill_box(kModeSet, 40, 0, 0, 100, 30);
    kit_draw_text(kModeNone, 0, 255, "I", 10, 10);
    // One character gives 62 + 1 = 63 words, and the block needs 4 + 14 * 8 = 116 bytes, or 58
    // words.
    std::vector<std::uint16_t> scratch(static_cast<std::size_t>(112 / 1.8 + 0.5) + 1);
    kit_last_text_bitmap(scratch);
    // Placed one pixel right and down of the drawing position, so the area checked below starts at
    // 11.
    kit_sprite_put(kModeSet, 255, 11, 11, scratch);
    int shadow = 0, kept = 0;
    for (int y = 11; y < 25; ++y)
        for (int x = 11; x < 19; ++x) (pixel(x, y) == 0 ? shadow : kept) += 1;
    EXPECT_GT(shadow, 0);
    EXPECT_GT(kept, 0);
    EXPECT_EQ(shadow + kept, 8 * 14);
}

}  // namespace
