// SPDX-License-Identifier: GPL-3.0-or-later
// The PCX writer: header, run-length encoding per scan line, padding of odd
// widths and the appended palette, checked by decoding what it wrote.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kit/vga_palette.h"
#include "tools/pcx_writer/pcx_writer.h"

namespace {

// Checks the PCX writer from both ends: fixed header fields and refused sizes are tested directly,
// while the picture tests decode what encode_pcx wrote and compare pixels. The decoder takes its
// size from the header's little-endian words, so a wrong corner or line length shows up as wrong
// pixels too. The table of cases supplies pictures chosen to hit particular encoding branches.
int word_at(const std::vector<std::uint8_t>& f, std::size_t at) { return f[at] | (f[at + 1] << 8); }

// Decodes the picture part of a file the way a reader of version 5 does.
std::vector<std::uint8_t> decode(const std::vector<std::uint8_t>& file, int& width, int& height) {
    // The header stores inclusive corners, hence the + 1: a one-pixel picture has both corners at
    // 0.
    width = word_at(file, 8) - word_at(file, 4) + 1;
    height = word_at(file, 10) - word_at(file, 6) + 1;
    const int bytes_per_line = word_at(file, 66);
    std::vector<std::uint8_t> pixels;
    std::size_t at = 128;
    for (int y = 0; y < height; ++y) {
        std::vector<std::uint8_t> line;
        // Decoding stops on the byte count of the line, padding included, so a run that spills
        // into the next line makes this line too long and fails the check below.
        while (static_cast<int>(line.size()) < bytes_per_line) {
            std::uint8_t b = file.at(at++);
            int count = 1;
            // Two set top bits mark a count of up to 63, with the value in the next byte. A pixel
            // of 0xC0 or more therefore needs a count even when it stands alone: 0xC0 becomes 0xC1
            // 0xC0.
            if ((b & 0xC0) == 0xC0) {
                count = b & 0x3F;
                b = file.at(at++);
            }
            line.insert(line.end(), static_cast<std::size_t>(count), b);
        }
        EXPECT_EQ(static_cast<int>(line.size()), bytes_per_line) << "a run crosses the end of line " << y;
        // Drops the padding: a 3-pixel row stored in 4 bytes gives back its first 3.
        pixels.insert(pixels.end(), line.begin(), line.begin() + width);
    }
    EXPECT_EQ(file.at(at), 12) << "the palette marker follows the picture";
    EXPECT_EQ(file.size(), at + 1 + 768);
    return pixels;
}

struct PictureCase {
    const char* what;
    int width, height;
    std::vector<std::uint8_t> pixels;
};

std::vector<PictureCase> cases() {
    std::vector<PictureCase> out;
    out.push_back({"one pixel", 1, 1, {7}});
    out.push_back({"odd width, padded", 3, 2, {1, 2, 3, 4, 5, 6}});
    out.push_back({"colours that need a count byte", 4, 1, {0xC0, 0xFF, 0xC1, 15}});
    // 200 equal pixels take at least four runs, for example 63 + 63 + 63 + 11, and 230 is itself
    // above 0xC0.
    std::vector<std::uint8_t> long_run(200, 230);
    out.push_back({"a run longer than 63", 200, 1, long_run});
    std::vector<std::uint8_t> ramp;
    // Runs of seven do not divide 640, so value 91 ends row 0 and starts row 1, and the writer has
    // to split it there. The cast wraps at i = 1792, where i / 7 reaches 256.
    for (int i = 0; i < 640 * 3; ++i) ramp.push_back(static_cast<std::uint8_t>(i / 7));
    out.push_back({"a full-width picture", 640, 3, ramp});
    return out;
}

}  // namespace

TEST(PcxWriter, HeaderSaysVersionFiveRunLengthEightBitsOnePlane) {
    const std::vector<std::uint8_t> pixels(143 * 2, 9);
    const std::vector<std::uint8_t> file = encode_pcx(143, 2, pixels);
    ASSERT_GE(file.size(), 128u);
    EXPECT_EQ(file[0], 10);
    EXPECT_EQ(file[1], 5);
    EXPECT_EQ(file[2], 1);
    EXPECT_EQ(file[3], 8);
    EXPECT_EQ(word_at(file, 8), 142);
    EXPECT_EQ(word_at(file, 10), 1);
    EXPECT_EQ(file[65], 1);
    EXPECT_EQ(word_at(file, 66), 144) << "bytes per line are even";
}

TEST(PcxWriter, DecodesBackToThePixels) {
    for (const PictureCase& c : cases()) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> file = encode_pcx(c.width, c.height, c.pixels);
        // An empty result has to stop the test here, because decode reads the header without
        // bounds checks.
        ASSERT_FALSE(file.empty());
        int w = 0, h = 0;
        EXPECT_EQ(decode(file, w, h), c.pixels);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}

TEST(PcxWriter, AppendsTheDefaultPaletteInEightBits) {
    const std::vector<std::uint8_t> file = encode_pcx(2, 2, std::vector<std::uint8_t>(4, 0));
    // The palette is the last 256 * 3 bytes, so it is found from the end whatever length the
    // encoded picture has.
    const std::size_t palette = file.size() - 768;
    EXPECT_EQ(file[palette - 1], 12);
    for (std::size_t i : {std::size_t{0}, std::size_t{15}, std::size_t{87}, std::size_t{230}}) {
        EXPECT_EQ(file[palette + 3 * i], dac_to_8bit(kVgaPalette[i].r));
        EXPECT_EQ(file[palette + 3 * i + 1], dac_to_8bit(kVgaPalette[i].g));
        EXPECT_EQ(file[palette + 3 * i + 2], dac_to_8bit(kVgaPalette[i].b));
    }
    EXPECT_EQ(file[palette + 3 * 15], 255) << "white is full white";
}

TEST(PcxWriter, RefusesSizesThatDoNotFitThePixels) {
    EXPECT_TRUE(encode_pcx(0, 5, {}).empty());
    EXPECT_TRUE(encode_pcx(5, -1, {}).empty());
    // Three pixels cannot fill a 2x2 picture.
    EXPECT_TRUE(encode_pcx(2, 2, std::vector<std::uint8_t>(3, 0)).empty());
    EXPECT_FALSE(write_pcx("/nonexistent-folder/x.pcx", 1, 1, std::vector<std::uint8_t>(1, 0)));
}
