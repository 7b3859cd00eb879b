// SPDX-License-Identifier: GPL-3.0-or-later
// The composed frame (visible page, display start, pointer) and the PNG captures.
#include <png.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "kit/frame.h"
#include "kit/vga_palette.h"
#include "tests/kit/kit_fixture.h"

namespace {

using Frame = KitTest;

// Checks the finished picture by indexing a composed frame, one palette byte per pixel in rows of
// 640, and by decoding saved PNG files back to RGB. Drawing goes to the active page, while
// composing starts at the visible page and its display start and lays the pointer on top. A
// scripted pointer move is taken in when the kit reads the mouse, so kit_mouse_status comes before
// the frame is made.
std::vector<std::uint8_t> composed() {
    std::vector<std::uint8_t> frame(kKitFrameBytes);
    kit_compose_frame(std::span<std::uint8_t, kKitFrameBytes>(frame.data(), kKitFrameBytes));
    return frame;
}

TEST_F(Frame, ShowsTheVisiblePageFromItsDisplayStart) {
    for (int page = 0; page < kPageCount; ++page) {
        kit_set_active_page(page);
        kit_fill_box(kModeSet, 10 + page, 0, 0, 639, 479);
    }
    // The loop leaves the last page active, yet the frame shows page 0: the active page has no say
    // in what is visible.
    EXPECT_EQ(composed()[0], 10);
    kit_set_visible_page(0, 0, 1);
    EXPECT_EQ(kit_visible_page(), 1);
    EXPECT_EQ(composed()[0], 11);
    kit_set_visible_page(0, 240, 1);  // the lower half of page 1, then the upper half of page 2
    const auto frame = composed();
    EXPECT_EQ(frame[0], 11);
    EXPECT_EQ(frame[240 * 640], 12);
    kit_set_visible_page(0, 240, 2);  // past the end of video memory: black
    EXPECT_EQ(composed()[240 * 640], 0);
    kit_set_visible_page(0, 0, 3);  // no such page: ignored
    EXPECT_EQ(kit_visible_page(), 2);
}

TEST_F(Frame, PointerIsComposedOverThePage) {
    // Two hot spot bytes and 16 x 24 pixels make 386. 255 is transparent, so only the top-left
    // pixel, 77, shows.
    std::array<std::uint8_t, 386> def{};
    def.fill(255);
    def[0] = def[1] = 0;  // hot spot
    def[2] = 77;
    ASSERT_TRUE(kit_mouse_cursor(def));
    backend.move_mouse(0, 30, 40);
    kit_mouse_status();
    EXPECT_EQ(composed()[40 * 640 + 30], 0) << "hidden";
    kit_mouse_show();
    EXPECT_EQ(composed()[40 * 640 + 30], 77);
}

// A PNG read back as 8-bit RGB.
std::optional<std::vector<std::uint8_t>> read_rgb(const std::string& path, int& w, int& h) {
    // libpng needs the struct zeroed and its version set before the first call.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // The format is set after the header is read and before the buffer is sized, since
    // PNG_IMAGE_SIZE depends on it.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return rgb;
}

std::array<std::uint8_t, 3> vga_rgb(int index) {
    const VgaColour c = kVgaPalette[static_cast<std::size_t>(index)];
    return {dac_to_8bit(c.r), dac_to_8bit(c.g), dac_to_8bit(c.b)};
}

std::array<std::uint8_t, 3> rgb_at(const std::vector<std::uint8_t>& rgb, int x, int y) {
    // Holds only for images 640 wide: (15, 15) starts at (15 * 640 + 15) * 3 = 28845.
    const std::size_t at = (static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

TEST_F(Frame, ScreenshotsAreInTheVgaPalette) {
    const std::string shot = ::testing::TempDir() + "kit_shot.png";
    const std::string page_shot = ::testing::TempDir() + "kit_page.png";
    kit_fill_box(kModeSet, 4, 0, 0, 639, 479);
    kit_fill_box(kModeSet, 87, 10, 10, 19, 19);
    kit_mouse_show();
    backend.move_mouse(0, 100, 100);
    kit_mouse_status();

    ASSERT_TRUE(kit_save_png(shot));
    int w = 0, h = 0;
    const auto rgb = read_rgb(shot, w, h);
    ASSERT_TRUE(rgb);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    // A literal value, because vga_rgb uses the kit's own palette and scaling and would agree with
    // a mistake in either.
    EXPECT_EQ(rgb_at(*rgb, 0, 0), (std::array<std::uint8_t, 3>{170, 0, 0}));
    EXPECT_EQ(rgb_at(*rgb, 15, 15), vga_rgb(87));
    EXPECT_EQ(rgb_at(*rgb, 100, 100), vga_rgb(0)) << "the arrow's tip";

    ASSERT_TRUE(kit_save_page_png(0, page_shot));
    const auto page = read_rgb(page_shot, w, h);
    ASSERT_TRUE(page);
    EXPECT_EQ(rgb_at(*page, 100, 100), vga_rgb(4)) << "a page has no pointer";

    EXPECT_FALSE(kit_save_page_png(3, page_shot));
    EXPECT_FALSE(kit_save_png("/nonexistent-folder/shot.png"));
    std::remove(shot.c_str());
    std::remove(page_shot.c_str());
}

}  // namespace
