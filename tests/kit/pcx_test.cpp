// SPDX-License-Identifier: GPL-3.0-or-later
// PCX display: pictures made by our writer decode exactly; damaged files
// draw nothing at all and never go out of bounds.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "kit/pcx_reader.h"
#include "tests/kit/kit_fixture.h"
#include "tools/pcx_writer/pcx_writer.h"

namespace {

// Encodes generated pictures as PCX bytes, decodes them onto a page and compares the pixels with
// the formula that made them. Most tests pass the bytes straight from memory; a few go through a
// real path to cover opening and reading. A result of 1 means the picture decoded, even if none of
// it was visible, and 0 means it was refused. Refusal must leave the page as it was, so the tests
// first give the page a known content and look for any difference afterwards.
class Pcx : public KitTest {
protected:
    // Values stay within 0 to 249, so a page filled with 255 can't be mistaken for picture. The
    // pixel at (36, 22) is 12 + 110 = 122. Dividing x by 3 repeats values along a row, which gives
    // the encoder runs to pack.
    static std::uint8_t picture_pixel(int x, int y) { return static_cast<std::uint8_t>((x / 3 + y * 5) % 250); }
    static std::vector<std::uint8_t> picture(int w, int h) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y * w + x)] = picture_pixel(x, y);
        return pixels;
    }
    static std::vector<std::uint8_t> file_of(int w, int h) { return encode_pcx(w, h, picture(w, h)); }
    void fill(std::uint8_t colour) { kit_fill_box(kModeSet, colour, 0, 0, 639, 479); }
    // True when no pixel differs from colour.
    static bool untouched(std::uint8_t colour) {
        // Looks at the active page alone, so a test that switches pages must switch back before
        // asking about another.
        const std::uint8_t* page = kit_page_pixels(kit_active_page());
        for (std::size_t i = 0; i < static_cast<std::size_t>(kScreenWidth) * kScreenHeight; ++i)
            if (page[i] != colour) return false;
        return true;
    }
};

TEST_F(Pcx, OddWidthPictureDecodesWholeWithoutItsPadding) {
    fill(255);
    const auto file = file_of(37, 23);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(kit_pcx_put_bytes(kModeSet, 100, 50, file), 1);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) ASSERT_EQ(pixel(100 + x, 50 + y), picture_pixel(x, y)) << x << "," << y;
    // Column 137 is 100 + 37, the first one right of the picture, where a padding byte would land
    // if it were drawn.
    EXPECT_EQ(pixel(137, 50), 255) << "the padding byte is not a pixel";
    EXPECT_EQ(pixel(100, 73), 255);
}

TEST_F(Pcx, PicturesAreClippedAtEveryEdge) {
    const auto file = file_of(64, 48);
    // The first two positions leave part of the picture in view: 20 x 10 pixels at the bottom
    // right, then 54 x 28 at the top left. The last two put it just outside the screen, and
    // decoding still reports 1.
    for (const auto& [x, y] : {std::pair{620, 470}, std::pair{-10, -20}, std::pair{-64, 0}, std::pair{640, 480}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        fill(255);
        EXPECT_EQ(kit_pcx_put_bytes(kModeSet, x, y, file), 1);
        // Sampling in steps of 7 and 5 keeps this quick and still meets the small corner piece,
        // for example at (620, 476).
        for (int py = 0; py < kScreenHeight; py += 7) {
            for (int px = 0; px < kScreenWidth; px += 5) {
                const bool inside = px >= x && px < x + 64 && py >= y && py < y + 48;
                ASSERT_EQ(pixel(px, py), inside ? picture_pixel(px - x, py - y) : 255) << px << "," << py;
            }
        }
    }
}

TEST_F(Pcx, FileFromTheWriterOnTheActivePage) {
    const std::string path = ::testing::TempDir() + "kit_pcx_test.pcx";
    ASSERT_TRUE(write_pcx(path, 640, 480, picture(640, 480)));
    kit_set_active_page(2);
    EXPECT_EQ(kit_pcx_put(kModeSet, 0, 0, path), 1);
    // The last pixel is (213 + 2395) % 250 = 108, which differs from the 0 expected on page 0
    // below.
    EXPECT_EQ(pixel(2, 639, 479), picture_pixel(639, 479));
    EXPECT_EQ(pixel(0, 639, 479), 0) << "other pages untouched";
    std::remove(path.c_str());
}

TEST_F(Pcx, ModeZeroDecodesWithoutDrawing) {
    EXPECT_EQ(kit_pcx_put_bytes(kModeNone, 0, 0, file_of(20, 20)), 1);
    EXPECT_TRUE(untouched(0));
}

TEST_F(Pcx, MissingFileDrawsNothing) {
    EXPECT_EQ(kit_pcx_put(kModeSet, 0, 0, ::testing::TempDir() + "no_such_picture.pcx"), 0);
    EXPECT_TRUE(untouched(0));
}

// A pipe in a picture's place would block an ordinary open for ever, a
// device would be read for ever: neither is a picture.
TEST_F(Pcx, AFifoOrADeviceIsNoPicture) {
    // The process id keeps test processes running side by side from colliding on the name, as
    // mkfifo fails if the path exists.
    const std::string fifo = ::testing::TempDir() + "picture-fifo-" + std::to_string(::getpid());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(kit_pcx_put(kModeSet, 0, 0, fifo), 0);
    std::remove(fifo.c_str());
    EXPECT_EQ(kit_pcx_put(kModeSet, 0, 0, "/dev/zero"), 0);
    EXPECT_TRUE(untouched(0));
}

struct DamagedHeader {
    const char* what;
    // Takes the whole vector by reference, so a case can change its length as well as its bytes.
    std::function<void(std::vector<std::uint8_t>&)> damage;
};

TEST_F(Pcx, DamagedHeadersDrawNothing) {
    const DamagedHeader cases[] = {
        {"not ZSoft", [](auto& f) { f[0] = 11; }},
        {"version 3", [](auto& f) { f[1] = 3; }},
        {"not run-length encoded", [](auto& f) { f[2] = 0; }},
        {"4 bits per pixel", [](auto& f) { f[3] = 4; }},
        {"three planes", [](auto& f) { f[65] = 3; }},
        {"xmax below xmin", [](auto& f) { f[4] = 50; }},
        {"ymax below ymin", [](auto& f) { f[6] = 50; }},
        {"fewer bytes per line than pixels",
         [](auto& f) {
             // Bytes 66 and 67 hold the line length, low byte first: 10 bytes can't hold 40
             // pixels.
             f[66] = 10;
             f[67] = 0;
         }},
        {"header cut short", [](auto& f) { f.resize(100); }},
        {"no file at all", [](auto& f) { f.clear(); }},
    };
    for (const DamagedHeader& c : cases) {
        SCOPED_TRACE(c.what);
        // A new file for each case, so that one damage is tested at a time.
        auto file = file_of(40, 40);
        c.damage(file);
        EXPECT_EQ(kit_pcx_put_bytes(kModeSet, 0, 0, file), 0);
        EXPECT_TRUE(untouched(0));
    }
}

TEST_F(Pcx, FileCutShortInItsPixelDataLeavesThePageAsItWas) {
    paint_pattern();
    auto file = file_of(40, 40);
    // Keeps the 128 byte header and half of the packed pixels, and drops the 769 bytes of palette
    // at the end. With 800 packed bytes, 128 + 400 would remain.
    file.resize(128 + (file.size() - 128 - 769) / 2);
    EXPECT_EQ(kit_pcx_put_bytes(kModeSet, 0, 0, file), 0);
    // The rows before the cut are intact, so a decoder that drew while reading would show here.
    // The area is wider than the 40 x 40 picture to catch strays too.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) ASSERT_EQ(pixel(x, y), pattern(x, y)) << x << "," << y;

    const std::string path = ::testing::TempDir() + "kit_pcx_cut.pcx";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    EXPECT_EQ(kit_pcx_put(kModeSet, 10, 10, path), 0) << "the same from a file";
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_EQ(pixel(x, y), pattern(x, y)) << x << "," << y;
    std::remove(path.c_str());
}

TEST_F(Pcx, HugeDimensionsWithLittleDataEndQuickly) {
    auto file = file_of(2, 2);
    // Sizes are stored as the last coordinate, low byte first: 0xFFFE is 65534, counted from 0.
    file[8] = file[10] = 0xFE;  // 65535 x 65535
    file[9] = file[11] = 0xFF;
    // The line length must grow with the width, or the file would be refused for short lines
    // before its missing data mattered.
    file[66] = file[67] = 0xFF;
    fill(255);
    EXPECT_EQ(kit_pcx_put_bytes(kModeSet, 0, 0, file), 0);
    EXPECT_EQ(pixel(0, 1), 255);
}

// Header of a w x h picture with bpl bytes per line, followed by raw data.
std::vector<std::uint8_t> handmade(int w, int h, int bpl, std::initializer_list<std::uint8_t> data) {
    // The zero fill supplies the top left corner (0, 0) and the high bytes of the sizes, so w and
    // h can go up to 256 and bpl up to 255.
    std::vector<std::uint8_t> f(128 + data.size(), 0);
    std::copy(data.begin(), data.end(), f.begin() + 128);
    f[0] = 10;
    f[1] = 5;
    f[2] = 1;
    f[3] = 8;
    f[65] = 1;
    f[8] = static_cast<std::uint8_t>(w - 1);
    f[10] = static_cast<std::uint8_t>(h - 1);
    f[66] = static_cast<std::uint8_t>(bpl);
    return f;
}

TEST_F(Pcx, RunsAndTheirEnds) {
    struct RunCase {
        const char* what;
        std::vector<std::uint8_t> file;
        int status;
        int drawn;  // pixels of row 0 and 1 (4 wide) that carry colour 9: none unless clean
    };
    // A byte with its top two bits set is a count in the low six, and the next byte is the value:
    // 0xC4, 9 is four pixels of 9. In the third case 4 + 10 pixels exceed the 8 of the picture, so
    // even its good first line stays undrawn.
    const RunCase cases[] = {
        {"one run per line", handmade(4, 2, 4, {0xC4, 9, 0xC4, 9}), 1, 8},
        {"a run carried into the next line", handmade(4, 2, 4, {0xC8, 9}), 1, 8},
        {"a run past the end of the picture", handmade(4, 2, 4, {0xC4, 9, 0xCA, 9}), 0, 0},
        {"a count byte without its value", handmade(4, 2, 4, {0xC4, 9, 0xC4}), 0, 0},
        {"literal bytes", handmade(4, 2, 4, {9, 9, 9, 9, 9, 9, 9, 9}), 1, 8},
        {"an empty run is nothing", handmade(4, 1, 4, {0xC0, 1, 0xC4, 9}), 1, 4},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the 9s that the case before may have left, which would be counted again.
        fill(0);
        EXPECT_EQ(kit_pcx_put_bytes(kModeSet, 0, 0, c.file), c.status);
        int drawn = 0;
        // Scans 6 x 3, beyond the 4 x 2 picture, so pixels spilled to the right or below raise the
        // count.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 6; ++x) drawn += pixel(x, y) == 9;
        EXPECT_EQ(drawn, c.drawn);
    }
}

}  // namespace
