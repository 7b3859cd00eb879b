// SPDX-License-Identifier: GPL-3.0-or-later
// Shadowed text, tile text, labels and the decimal text of numbers.
#include "present/text.h"

#include <array>
#include <limits>

#include "present/year_panel.h"
#include "tests/present/present_fixture.h"

namespace {

using namespace present_test;

// The smallest 32-bit value is included because its magnitude does not fit in the same type, so a
// version that negates the number first would overflow.
TEST(FormatNumber, NoBlanksAndAMinusSign) {
    struct Case {
        std::int32_t number;
        const char* text;
    };
    constexpr Case kCases[] = {
        {25, "25"},
        {-7, "-7"},
        {0, "0"},
        {32767, "32767"},
        {-32768, "-32768"},
        {500000, "500000"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    };
    for (const Case& c : kCases) EXPECT_EQ(format_number(c.number), c.text);
    const std::int16_t week = 52;
    EXPECT_EQ(format_number(week), "52");
}

// The expected glyph shapes come from the kit's own rendering, so these tests check placement,
// colour and shadow without fixing the look of the font.
class TextTest : public PresentTest {
protected:
    // The glyph pixels of a text in the current font, by rendering it once.
    std::vector<bool> glyphs(std::string_view text, int& width, int& height) {
        // The buffer has two header words, 56 words for each character and eight to spare: "Week
        // #1" has seven characters and gets 2 + 392 + 8 = 402 words.
        std::vector<std::uint16_t> block(2 + 56 * text.size() + 8);
        kit_draw_text(kModeNone, 7, 255, text, 0, 0);
        // The kit holds only the block of the latest text, so this must directly follow the draw.
        kit_last_text_bitmap(block);
        width = kit_block_width(block);
        height = kit_block_height(block);
        // Four bytes skip the two header words. After them comes one byte per pixel, row by row,
        // and 7 is the text colour passed to the draw above.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(block.data()) + 4;
        std::vector<bool> set(static_cast<std::size_t>(width * height));
        for (std::size_t i = 0; i < set.size(); ++i) set[i] = bytes[i] == 7;
        return set;
    }

    // Page 0 around (x, y) is the text in `colour` over its shadow one pixel
    // right and down in `shadow`, and page colour elsewhere.
    void expect_shadowed(std::string_view text, int x, int y, int colour, int shadow) {
        int w = 0;
        int h = 0;
        const auto set = glyphs(text, w, h);
        ASSERT_GT(w, 0);
        // Positions outside the block count as empty, so the loops below may ask for column -1 or
        // for column w without reading past the vector.
        auto at = [&](int px, int py) {
            return px >= 0 && py >= 0 && px < w && py < h && set[static_cast<std::size_t>(py * w + px)];
        };
        int glyph_pixels = 0;
        // Both loops include their upper bound because the shadow reaches one pixel beyond the
        // block to the right and below.
        for (int py = 0; py <= h; ++py) {
            for (int px = 0; px <= w; ++px) {
                // The text wins where it overlaps the shadow. A shadow pixel at (5, 5) needs a
                // glyph pixel at (4, 4) and none at (5, 5) itself.
                const int expected = at(px, py) ? colour : at(px - 1, py - 1) ? shadow : kShownColour;
                glyph_pixels += at(px, py);
                ASSERT_EQ(pixel(0, x + px, y + py), expected) << px << "," << py;
            }
        }
        // A blank rendering would pass all the comparisons above, so at least one glyph pixel is
        // required.
        EXPECT_GT(glyph_pixels, 0);
    }
};

// Column 2, row 10 counts from 1 and starts at pixel (20, 180).
TEST_F(TextTest, TileTextHasItsShadowOnePixelRightAndDown) {
    draw_text_at_tile(context, "Week #1", 2, 10, 15);
    expect_shadowed("Week #1", 20, 180, 15, 0);
}

TEST_F(TextTest, PutTileTextIsTileTextWithItsArgumentsReordered) {
    put_tile_text(context, 5, 7, "Farming", 12);
    expect_shadowed("Farming", 80, 120, 12, 0);
}

// The label takes its colour from the context rather than from an argument, so it must be set
// before the call.
TEST_F(TextTest, LabelUsesTheSharedLabelColours) {
    context.label_colour = 2;
    draw_label(context, "Name", 130, 95);
    expect_shadowed("Name", 130, 95, 2, 0);
}

// An empty text must return before it fetches a block, or the older text would be painted again.
// The page is copied after that older draw so that only the two empty ones are compared.
TEST_F(TextTest, EmptyTextDrawsNothing) {
    kit_draw_text(kModeNone, 7, 255, "older text", 0, 0);  // the kit still holds this block
    const auto before = page_copy(0);
    draw_text_shadowed(context, "", 100, 100, 12, 0);
    draw_text_at_tile(context, "", 3, 3, 15);
    EXPECT_EQ(page_copy(0), before);
}

// The area is filled with 255 beforehand, so the comparison catches any other colour that the text
// or its shadow leaves there.
TEST_F(TextTest, TextInColourTwoFiftyFiveIsInvisible) {
    kit_fill_box(kModeSet, 255, 100, 100, 140, 120);
    const auto before = page_copy(0);
    draw_text_shadowed(context, "AB", 100, 100, 255, 255);
    EXPECT_EQ(page_copy(0), before);
}

TEST_F(TextTest, LongTextIsCutByTheKitAndStillFits) {
    const std::string text(200, 'W');
    draw_text_shadowed(context, text, 0, 0, 15, 0);
    // The scratch block holds the kit's whole (cut) block, so it is drawn out to the screen's edge.
    int glyph_pixels = 0;
    for (int y = 0; y < 14; ++y) {
        for (int x = 600; x < kScreenWidth; ++x) glyph_pixels += pixel(0, x, y) == 15;
    }
    EXPECT_GT(glyph_pixels, 0);
}

// The number of women picks the panel: zero or fewer is a loss, 1 to 499 an ordinary year, and 500
// or more a win. The cases sit on both sides of each limit, and -2 shows that a negative count is
// also a loss.
TEST(YearPanelLines, ByPopulation) {
    struct Case {
        int women;
        std::array<const char*, 3> texts;
        int column;
        std::array<int, 3> colours;
    };
    const Case kCases[] = {
        {1, {"End of Year 4!", "Deaths : 3", "Births : 0"}, 13, {15, 9, 9}},
        {499, {"End of Year 4!", "Deaths : 3", "Births : 0"}, 13, {15, 9, 9}},
        {0, {"!! GAME OVER !!", "All of your women have died.", "There is room for improvement."}, 11, {12, 15, 15}},
        {-2, {"!! GAME OVER !!", "All of your women have died.", "There is room for improvement."}, 11, {12, 15, 15}},
        {500, {"Congratulations!", "You have built a flourishing", "community.  You win!"}, 11, {10, 15, 15}},
        {620, {"Congratulations!", "You have built a flourishing", "community.  You win!"}, 11, {10, 15, 15}},
    };
    for (const Case& c : kCases) {
        // The arguments after the women are year, births and deaths, although the panel shows
        // deaths first. Births and deaths differ, 0 and 3, so swapping them would fail.
        const auto lines = year_panel_lines(c.women, 4, 0, 3);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(lines[i].text, c.texts[i]) << c.women;
            EXPECT_EQ(lines[i].column, c.column) << c.women;
            EXPECT_EQ(lines[i].colour, c.colours[i]) << c.women;
        }
    }
}

}  // namespace
