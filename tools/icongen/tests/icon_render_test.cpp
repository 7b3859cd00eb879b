// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' icons: drawn from their sprites at every theme size, crisp
// whole-number enlargements where the sprite fits, transparent around the art.

#include <gtest/gtest.h>

#include <string>

#include "kit/vga_palette.h"
#include "tools/artgen/sprite_library.h"
#include "tools/icongen/icon_files.h"
#include "tools/icongen/icon_render.h"
#include "tools/icongen/icon_table.h"

namespace {

// Inclusive bounds that start inside out, beyond any icon size used here, so the first pixel found
// replaces them all. A right of -1 afterwards means that no pixel was found.
struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

// Counts partly transparent pixels too, so the soft edges of a reduced icon belong to the box.
Box opaque_box(const RgbaImage& image) {
    Box box;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.alpha(x, y) != 0) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// The folder is loaded once, at the first call, and the library lives until the program ends, so
// tests may hold references to its sprites.
const SpriteLibrary& sprites() {
    static const SpriteLibrary library = [] {
        SpriteLibrary l;
        l.load_folder(ICONGEN_SPRITE_DIR);
        return l;
    }();
    return library;
}

// Also demands full opacity, so a blended or see-through pixel fails even when its colour matches.
bool same_colour(const RgbaImage& image, int x, int y, int palette_index) {
    const std::uint8_t* px = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
    const VgaColour& c = kVgaPalette[static_cast<std::size_t>(palette_index)];
    return px[0] == dac_to_8bit(c.r) && px[1] == dac_to_8bit(c.g) && px[2] == dac_to_8bit(c.b) && px[3] == 255;
}

// Runs the real icon table against the real sprites, so a new icon or theme size is covered
// without changing the test. The art itself has to leave the four corners free.
TEST(IconRender, EveryIconAtEverySizeIsSquareCentredAndTransparentAtTheCorners) {
    for (const IconSource& icon : kIcons)
        for (const int size : kThemeSizes) {
            SCOPED_TRACE(std::string(icon.name) + " at " + std::to_string(size));
            const RgbaImage image = render_icon(sprites().grid(std::string(icon.sprite)), icon.cleared, size);
            ASSERT_EQ(image.width, size);
            ASSERT_EQ(image.height, size);
            EXPECT_EQ(image.alpha(0, 0), 0);
            EXPECT_EQ(image.alpha(size - 1, 0), 0);
            EXPECT_EQ(image.alpha(0, size - 1), 0);
            EXPECT_EQ(image.alpha(size - 1, size - 1), 0);
            const Box box = opaque_box(image);
            // An empty icon would keep right at -1 and make the measurements below meaningless, so
            // the test stops here.
            ASSERT_GE(box.right, 0);
            // The art fills the square to within a tenth and sits in the middle.
            EXPECT_GE(std::max(box.right - box.left, box.bottom - box.top) + 1, size * 9 / 10);
            // The margins may differ by one, because an odd leftover cannot be split: 15 pixels in
            // 16 leave 0 on the left and 1 on the right.
            EXPECT_LE(std::abs(box.left - (size - 1 - box.right)), 1);
            EXPECT_LE(std::abs(box.top - (size - 1 - box.bottom)), 1);
        }
}

TEST(IconRender, TheBookIsEnlargedByWholeNumbersPixelForPixel) {
    const GridSprite& book = sprites().grid("icon_teacher");
    // The open book fills 15 x 13 cells of its grid (rows 2 to 14): 16 px
    // hold it once, 64 px four times, 256 px seventeen times.
    constexpr int kFirstRow = 2, kWidth = 15, kHeight = 13;
    // The scales are written out rather than computed as render_icon does, so a wrong choice of
    // scale there shows up: 256 / 15 is 17, giving 255 x 221 pixels.
    for (const auto& [size, scale] : {std::pair{16, 1}, std::pair{64, 4}, std::pair{256, 17}}) {
        SCOPED_TRACE(size);
        const RgbaImage image = render_icon(book, "", size);
        // Same rounding down as in put_enlarged: at 256 the book starts at column 0 and row 17.
        const int left = (size - kWidth * scale) / 2;
        const int top = (size - kHeight * scale) / 2;
        for (int y = 0; y < kHeight * scale; ++y)
            for (int x = 0; x < kWidth * scale; ++x) {
                // Maps the icon pixel back to its grid cell. Only rows need an offset, since the
                // book starts in column 0; redrawing it elsewhere in the grid means changing the
                // constants above.
                const int colour = book.legend[static_cast<unsigned char>(book.cell(x / scale, kFirstRow + y / scale))];
                if (colour == 15)
                    ASSERT_EQ(image.alpha(left + x, top + y), 0) << x << "," << y;
                else
                    ASSERT_TRUE(same_colour(image, left + x, top + y, colour)) << x << "," << y;
            }
        // The loop looks only inside the expected rectangle; the box shows that nothing was drawn
        // to the left of it, above it or below it.
        const Box box = opaque_box(image);
        EXPECT_EQ(box.left, left);
        EXPECT_EQ(box.top, top);
        EXPECT_EQ(box.bottom, top + kHeight * scale - 1);
    }
}

TEST(IconRender, TheTreeLeavesOutThePathsAndIsReducedSmoothlyBelowItsSize) {
    // Relies on the tree being the first entry of kIcons; reordering the table breaks this test.
    const IconSource& tree = kIcons[0];
    const GridSprite& sprite = sprites().grid(std::string(tree.sprite));
    // Each picture is cut and scaled on its own, so the two widths compare how much of the same
    // 256-pixel square each one fills.
    const RgbaImage with_paths = render_icon(sprite, "", 256);
    const RgbaImage without = render_icon(sprite, tree.cleared, 256);
    // The sandy paths run out to both sides of the sprite; without them the picture is narrower.
    EXPECT_GT(opaque_box(with_paths).right - opaque_box(with_paths).left,
              opaque_box(without).right - opaque_box(without).left);
    // Reduced sizes blend neighbouring cells: some edge pixels are partly transparent.
    const RgbaImage small = render_icon(sprite, tree.cleared, 32);
    // Each comparison adds 1 or 0, so this counts the pixels whose alpha is strictly between 0 and
    // 255. It needs the cut tree to be longer than 32 cells, or it would be enlarged and have
    // none.
    int partial = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) partial += small.alpha(x, y) != 0 && small.alpha(x, y) != 255;
    EXPECT_GT(partial, 0);
    // Enlarged sizes never do.
    const RgbaImage large = render_icon(sprite, tree.cleared, 128);
    // Holds only while the cut tree is at most 128 cells long, so that render_icon copies cells
    // instead of averaging them.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) ASSERT_TRUE(large.alpha(x, y) == 0 || large.alpha(x, y) == 255);
}

// Four different bytes make any swapped channel visible: red 11, green 22, blue 33 and alpha ff
// must come out as ff112233. The two words share a line because a line break follows only each
// eighth.
TEST(IconRender, WindowIconSourceCarriesEveryPixelAsArgb) {
    RgbaImage image;
    image.width = 2;
    image.height = 1;
    image.rgba = {0x11, 0x22, 0x33, 0xff, 0, 0, 0, 0};
    const std::string code = window_icon_source("sample_window_icon", image);
    EXPECT_NE(code.find("0xff112233u, 0x00000000u,"), std::string::npos) << code;
    // The array's name must match the one the function returns, and width must come before height;
    // the 2 x 1 image would expose a swap.
    EXPECT_NE(code.find("WindowIcon sample_window_icon() { return WindowIcon{2, 1, sample_window_icon_pixels}; }"),
              std::string::npos)
        << code;
}

}  // namespace
