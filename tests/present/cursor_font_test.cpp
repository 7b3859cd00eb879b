// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the cursor and font files: good files are installed, missing,
// short or refused ones leave the kit as it was.
#include "present/cursor_font.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/present/present_fixture.h"

namespace {

using namespace present_test;
namespace fs = std::filesystem;

// Each test writes byte vectors as files into a temporary folder of its own, hands their paths to
// load_cursor or load_help_font, and then asks the kit what it really uses. A cursor is judged by
// pixels of the presented frame, a font by its height and the bitmap of a drawn character. Where a
// load must fail, the cursor or font height known beforehand is compared again afterwards.
// TearDown deletes the folder with its contents.
class CursorFontTest : public PresentTest {
protected:
    void SetUp() override {
        PresentTest::SetUp();
        dir_ = fs::temp_directory_path() /
               ("ostmere_cursor_font_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        kit_mouse_show();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The stream closes as the function returns, so the bytes are written out before the caller
    // opens the path.
    fs::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const fs::path path = dir_ / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // A cursor file: hot spot, then 24 rows of 16 pixels all of one colour.
    static std::vector<std::uint8_t> cursor(int hot_x, int hot_y, std::uint8_t colour, std::size_t size = 386) {
        // The usual 386 bytes are 2 for the hot spot and 16 * 24 = 384 for the image. Other sizes
        // make short or long files, and the two checks below keep sizes 0 and 1 from being written
        // past their end.
        std::vector<std::uint8_t> bytes(size, colour);
        if (size > 0) bytes[0] = static_cast<std::uint8_t>(hot_x);
        if (size > 1) bytes[1] = static_cast<std::uint8_t>(hot_y);
        return bytes;
    }

    // The colour of the pointer's hot-spot pixel in a presented frame.
    int pointer_colour_at(int x, int y) {
        // The move is queued for the present moment, and a retrace passes before the pixel is
        // taken from the frame rather than from page 0.
        backend.move_mouse(backend.now(), x, y);
        kit_mouse_status();
        kit_wait_retrace(1);
        return backend.frame_pixel(x, y);
    }

    fs::path dir_;
};

TEST_F(CursorFontTest, GoodCursorFileIsInstalled) {
    EXPECT_TRUE(load_cursor(write("FEMALE.QXM", cursor(0, 0, 7))));
    EXPECT_EQ(pointer_colour_at(300, 300), 7);
}

TEST_F(CursorFontTest, HotSpotAtTheBottomRightPixel) {
    std::vector<std::uint8_t> bytes = cursor(15, 23, 255);  // invisible but for one pixel
    // The offset is 2 + 368 + 15 = 385, the last byte of the file, so the image must be read to
    // its very end.
    bytes[2 + 23 * 16 + 15] = 9;
    EXPECT_TRUE(load_cursor(write("FEMALE.QXM", bytes)));
    EXPECT_EQ(pointer_colour_at(300, 300), 9);
    // With the hot spot at (15, 23) the image starts at (285, 277), so this is image pixel (14,
    // 22), whose colour 255 lets the page show.
    EXPECT_EQ(backend.frame_pixel(299, 299), kShownColour);
}

TEST_F(CursorFontTest, MissingShortOrRefusedFilesKeepTheCursor) {
    // The good cursor has colour 7 and the refused ones 9, so a wrongly installed file would show
    // at the end.
    ASSERT_TRUE(load_cursor(write("good.qxm", cursor(0, 0, 7))));
    const fs::path missing = dir_ / "FEMALE.QXM";
    EXPECT_FALSE(load_cursor(missing));
    EXPECT_FALSE(fs::exists(missing));  // reading never creates the file
    EXPECT_FALSE(load_cursor(write("empty.qxm", {})));
    EXPECT_FALSE(load_cursor(write("short.qxm", cursor(0, 0, 9, 385))));
    // Columns run from 0 to 15, so 16 is the first hot spot outside.
    EXPECT_FALSE(load_cursor(write("hotspot.qxm", cursor(16, 0, 9))));
    EXPECT_FALSE(load_cursor(dir_));  // a folder, not a file
    EXPECT_EQ(pointer_colour_at(200, 200), 7);
}

TEST_F(CursorFontTest, LongerFileGivesItsFirstBytes) {
    EXPECT_TRUE(load_cursor(write("long.qxm", cursor(0, 0, 11, 500))));
    EXPECT_EQ(pointer_colour_at(100, 100), 11);
}

TEST_F(CursorFontTest, FontFileIsInstalledWhole) {
    std::vector<std::uint8_t> font(4096, 0);
    // Code 255 fills bytes 4080 to 4095, the end of the 256 * 16 byte file.
    for (std::size_t row = 0; row < 16; ++row) font[255 * 16 + row] = 0xFF;  // code 255: a solid block
    ASSERT_TRUE(load_help_font(write("BOLD.FNT", font)));
    EXPECT_EQ(kit_font_height(), 16);
    // Two header words come first, then 8 * 16 one-byte pixels in 64 words; the byte pointer below
    // skips the 4 header bytes.
    std::array<std::uint16_t, 2 + 64 + 2> block{};
    kit_draw_text(kModeNone, 4, 255, "\xFF", 0, 0);
    kit_last_text_bitmap(block);
    ASSERT_EQ(kit_block_width(block), 8);
    ASSERT_EQ(kit_block_height(block), 16);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(block.data()) + 4;
    for (int i = 0; i < 8 * 16; ++i) EXPECT_EQ(bytes[i], 4) << i;
}

TEST_F(CursorFontTest, MissingOrShortFontKeepsTheFont) {
    const int height = kit_font_height();
    EXPECT_FALSE(load_help_font(dir_ / "BOLD.FNT"));
    EXPECT_FALSE(fs::exists(dir_ / "BOLD.FNT"));
    EXPECT_FALSE(load_help_font(write("short.fnt", std::vector<std::uint8_t>(4095, 0xFF))));
    EXPECT_EQ(kit_font_height(), height);
}

}  // namespace
