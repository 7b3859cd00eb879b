// SPDX-License-Identifier: GPL-3.0-or-later
// Block copies: get of rectangles wholly on the screen (anything else is an
// empty block) and capacity refusal, put with clipping,
// sprite transparency, damaged headers and mode 0.
#include <array>

#include "tests/kit/kit_fixture.h"

namespace {

using Blocks = KitTest;

// Tables of rectangles and put positions run through the kit's block calls, and the results are
// read back from the page or the buffer. A block is an array of 16-bit words: width minus 1,
// height minus 1, then one byte per pixel, row by row. Get fills it from the active page, and a
// put or sprite put draws it there. The fixture gives each test a fresh backend, but the cases of
// one table share a page, so what an earlier case drew is still there unless it is cleared.
struct GetCase {
    const char* what;
    int x1, y1, x2, y2;
    std::size_t words;
    int width, height;   // of the stored block; 0 x 0 = empty
    int from_x, from_y;  // where its top-left pixel comes from
};

// The words column is the buffer's capacity. A 20 x 20 block needs 4 + 400 = 404 bytes, or 202
// words, so 223 leaves room to spare and 201 is refused. A single pixel needs 5 bytes, rounded up
// to 3 words; the whole screen needs 4 + 307200 bytes, or 153602 words.
const GetCase kGetCases[] = {
    {"one tile", 40, 60, 59, 79, 223, 20, 20, 40, 60},
    {"exactly fits", 40, 60, 59, 79, 202, 20, 20, 40, 60},
    {"one word short", 40, 60, 59, 79, 201, 0, 0, 0, 0},
    {"single pixel", 5, 7, 5, 7, 3, 1, 1, 5, 7},
    {"inverted x", 59, 60, 40, 79, 223, 0, 0, 0, 0},
    {"inverted y", 40, 79, 59, 60, 223, 0, 0, 0, 0},
    {"off to the left", -30, 10, -1, 20, 500, 0, 0, 0, 0},
    {"off to the right", 640, 10, 660, 20, 500, 0, 0, 0, 0},
    {"off the top", 10, -20, 20, -1, 500, 0, 0, 0, 0},
    {"off the bottom", 10, 480, 20, 500, 500, 0, 0, 0, 0},
    {"x1 below 0: nothing", -5, 0, 4, 9, 100, 0, 0, 0, 0},
    {"y1 below 0: nothing", 0, -1, 9, 9, 100, 0, 0, 0, 0},
    {"x2 past the right edge: nothing", 630, 0, 640, 9, 100, 0, 0, 0, 0},
    {"partly bottom right: nothing", 630, 470, 650, 490, 100, 0, 0, 0, 0},
    {"touching every edge", 0, 0, 639, 479, 153602, 640, 480, 0, 0},
    {"bottom right pixel", 639, 479, 639, 479, 3, 1, 1, 639, 479},
    {"whole screen", 0, 0, 639, 479, 153602, 640, 480, 0, 0},
    {"whole screen, too small", 0, 0, 639, 479, 153601, 0, 0, 0, 0},
};

TEST_F(Blocks, GetStoresTheRectangleOrAnEmptyBlock) {
    paint_pattern();
    for (const GetCase& c : kGetCases) {
        SCOPED_TRACE(c.what);
        // The filler 0x1234 differs from the 0xFFFF of an empty header, so a word that get left
        // alone can be told from one it wrote.
        std::vector<std::uint16_t> buffer(c.words, 0x1234);
        kit_block_get(c.x1, c.y1, c.x2, c.y2, buffer);
        EXPECT_EQ(kit_block_width(buffer), c.width);
        EXPECT_EQ(kit_block_height(buffer), c.height);
        if (c.width == 0) {
            // 0xFFFF is 0 minus 1 in 16 bits, so by the size-minus-1 rule an empty block reads
            // back as 0 x 0.
            EXPECT_EQ(buffer[0], 0xFFFF);
            EXPECT_EQ(buffer[1], 0xFFFF);
            EXPECT_EQ(buffer[2], 0x1234) << "nothing copied";
            continue;
        }
        EXPECT_EQ(block_pixel(buffer, 0, 0), pattern(c.from_x, c.from_y));
        EXPECT_EQ(block_pixel(buffer, c.width - 1, c.height - 1),
                  pattern(c.from_x + c.width - 1, c.from_y + c.height - 1));
    }
}

TEST_F(Blocks, BlockPartlyOffTheScreenPutBackChangesNothing) {
    // A clipped part put back at the corner asked for would land shifted.
    paint_pattern();
    std::vector<std::uint16_t> buffer(300, 0);
    kit_block_get(-10, 5, 9, 24, buffer);
    kit_block_put(kModeSet, -10, 5, buffer);
    // A corner on the screen makes anything the block holds visible. At (-10, 5) a block of just
    // the ten visible columns would fall wholly off the screen and go unnoticed.
    kit_block_put(kModeSet, 5, 5, buffer);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(pixel(x, y), pattern(x, y)) << x << "," << y;
}

TEST_F(Blocks, GetPacksPixelsLowByteFirst) {
    kit_fill_box(kModeSet, 0x11, 0, 0, 0, 0);
    kit_fill_box(kModeSet, 0x22, 1, 0, 1, 0);
    std::array<std::uint16_t, 3> buffer{};
    kit_block_get(0, 0, 1, 0, buffer);
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(buffer[1], 0);
    // The left pixel 0x11 is in the low byte and its right neighbour 0x22 in the high byte.
    EXPECT_EQ(buffer[2], 0x2211);
}

TEST_F(Blocks, GetReadsTheActivePage) {
    kit_set_active_page(2);
    kit_fill_box(kModeSet, 9, 0, 0, 19, 19);
    kit_set_active_page(1);
    std::array<std::uint16_t, 223> buffer{};
    kit_block_get(0, 0, 19, 19, buffer);
    EXPECT_EQ(block_pixel(buffer, 5, 5), 0);
    kit_set_active_page(2);
    kit_block_get(0, 0, 19, 19, buffer);
    EXPECT_EQ(block_pixel(buffer, 5, 5), 9);
}

// One word cannot hold the two-word header, so not even the empty marker is written.
TEST_F(Blocks, GetLeavesATooShortBufferAlone) {
    std::array<std::uint16_t, 1> buffer{0x4242};
    kit_block_get(0, 0, 9, 9, buffer);
    EXPECT_EQ(buffer[0], 0x4242);
}

struct PutCase {
    const char* what;
    int x, y;
    int first_x, first_y, last_x, last_y;  // the pixels of the 10x10 block on the screen
};

const PutCase kPutCases[] = {
    {"inside", 100, 50, 100, 50, 109, 59},
    {"over the top left", -5, -3, 0, 0, 4, 6},
    {"over the bottom right", 635, 475, 635, 475, 639, 479},
    {"over the right edge", 636, 20, 636, 20, 639, 29},
};

TEST_F(Blocks, PutClipsToTheScreen) {
    // Values run from 100 to 118, so no block pixel can be taken for the cleared background 0. Put
    // at (-5, -3), the block shows its pixel (5, 3) at screen (0, 0): 100 + 5 + 3 = 108.
    const auto block = make_block(10, 10, [](int x, int y) { return 100 + x + y; });
    for (const PutCase& c : kPutCases) {
        SCOPED_TRACE(c.what);
        kit_fill_box(kModeSet, 0, 0, 0, 639, 479);
        kit_block_put(kModeSet, c.x, c.y, block);
        EXPECT_EQ(pixel(c.first_x, c.first_y), 100 + (c.first_x - c.x) + (c.first_y - c.y));
        EXPECT_EQ(pixel(c.last_x, c.last_y), 100 + (c.last_x - c.x) + (c.last_y - c.y));
        // The pixel helper does no range check: x = 640 would read the first pixel of the next
        // row, so a neighbour is probed only while it is on the screen.
        if (c.last_x < 639) {
            EXPECT_EQ(pixel(c.last_x + 1, c.last_y), 0);
        }
        if (c.last_y < 479) {
            EXPECT_EQ(pixel(c.last_x, c.last_y + 1), 0);
        }
    }
}

TEST_F(Blocks, PutsThatDrawNothing) {
    auto damaged = make_block(10, 10, [](int, int) { return 7; });
    // The header now asks for 4 + 100 * 10 = 1004 bytes while the buffer has 104.
    damaged[0] = 99;  // claims 100 columns in a buffer made for 10
    std::array<std::uint16_t, 2> empty{0xFFFF, 0xFFFF};
    const auto far_away = make_block(10, 10, [](int, int) { return 7; });
    const std::array<std::uint16_t, 1> header_only{0};

    kit_block_put(kModeSet, 0, 0, damaged);
    kit_sprite_put(kModeSet, 15, 0, 0, damaged);
    kit_block_put(kModeSet, 0, 0, empty);
    kit_block_put(kModeSet, 0, 0, header_only);
    kit_block_put(kModeNone, 0, 0, far_away);
    kit_sprite_put(kModeNone, 15, 0, 0, far_away);
    // Column 640 is the first one off the screen; without clipping it would land at the start of
    // the next row, inside the area checked below.
    kit_block_put(kModeSet, 640, 0, far_away);
    kit_block_put(kModeSet, -10, 0, far_away);
    kit_block_put(kModeSet, 2'000'000'000, 2'000'000'000, far_away);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(pixel(x, y), 0) << x << "," << y;
}

TEST_F(Blocks, SpriteSkipsOnlyTheTransparentColour) {
    const auto checker = make_block(4, 4, [](int x, int y) { return (x + y) % 2 == 0 ? 15 : 7; });
    kit_fill_box(kModeSet, 3, 0, 0, 19, 19);
    kit_sprite_put(kModeSet, 15, 2, 2, checker);
    EXPECT_EQ(pixel(2, 2), 3);
    EXPECT_EQ(pixel(3, 2), 7);
    EXPECT_EQ(pixel(5, 5), 3);
    EXPECT_EQ(pixel(4, 5), 7);

    kit_block_put(kModeSet, 10, 10, checker);  // a plain put copies colour 15 too
    EXPECT_EQ(pixel(10, 10), 15);

    // Pixels are bytes, 0 to 255, so none can equal 300.
    kit_sprite_put(kModeSet, 300, 2, 2, checker);  // no such colour: every pixel drawn
    EXPECT_EQ(pixel(2, 2), 15);
}

TEST_F(Blocks, GetThenPutCopiesBetweenPages) {
    kit_set_active_page(2);
    paint_pattern();
    std::array<std::uint16_t, 223> tile{};
    kit_block_get(40, 20, 59, 39, tile);
    kit_set_active_page(0);
    kit_block_put(kModeSet, 200, 100, tile);
    EXPECT_EQ(pixel(0, 200, 100), pattern(40, 20));
    EXPECT_EQ(pixel(0, 219, 119), pattern(59, 39));
    EXPECT_EQ(pixel(0, 220, 119), 0);
}

TEST(BlockHelpers, SizesAndDimensions) {
    EXPECT_EQ(kit_block_bytes_needed(20, 20), 404u);
    EXPECT_EQ(kit_block_bytes_needed(80, 28), 2244u);
    // With no pixels, the 4 header bytes remain.
    EXPECT_EQ(kit_block_bytes_needed(0, 5), 4u);
    const std::array<std::uint16_t, 2> empty{0xFFFF, 0xFFFF};
    EXPECT_EQ(kit_block_width(empty), 0);
    EXPECT_EQ(kit_block_height(empty), 0);
    EXPECT_EQ(kit_block_width(std::span<const std::uint16_t>{}), 0);
}

}  // namespace
