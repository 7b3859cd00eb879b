// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/frame_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "kit/sdl/argb_palette.h"

using namespace kit_sdl;

namespace {

// Turns 640x480 frames of one palette index a byte into 32-bit ARGB targets, and works out which
// rows of two frames differ. Targets start filled with kUntouched, so a write outside the intended
// area shows up as well as a wrong pixel. Row ranges are half-open throughout: the end is one past
// the last row. The changed rows are in picture coordinates, while the redraw functions return
// rows of the target.
constexpr int kW = 640;
constexpr int kH = 480;
constexpr std::uint32_t kUntouched = 0x12345678u;  // in the row padding beyond the target's width

// Every pixel different from its right and lower neighbours, so a wrong
// source pixel or a smeared scale shows.
std::vector<std::uint8_t> pattern_frame() {
    std::vector<std::uint8_t> frame(kW * kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // The cast wraps at 256. A step right adds 7 and a step down adds 13, neither a
            // multiple of 256, so neighbours differ even across the wrap.
            frame[y * kW + x] = static_cast<std::uint8_t>(x * 7 + y * 13);
        }
    }
    return frame;
}

// The scale is the largest whole number that fits both ways, and the rest is split evenly. For
// 1920x1080 the width allows 3 but the height only 2, so the 1280x960 picture lands at (1920 -
// 1280) / 2 = 320 and (1080 - 960) / 2 = 60.
struct ScaleCase {
    int width, height;
    int scale, left, top;  // where the picture lands
};

// GoogleTest finds this by argument-dependent lookup and names the target size in failures, so it
// must stay in the same namespace as ScaleCase.
void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }

class ScaleFrameInto : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleFrameInto, PlacesNearestNeighbourPixelsInBlackBars) {
    const ScaleCase c = GetParam();
    // Three spare pixels a row keep pitch and width apart: code that steps by the width would
    // slant the picture and write into the padding.
    const int pitch = c.width + 3;
    const std::vector<std::uint8_t> frame = pattern_frame();
    std::vector<std::uint32_t> target(static_cast<std::size_t>(pitch) * c.height, kUntouched);
    scale_frame_into(frame, target.data(), c.width, c.height, pitch);

    int wrong = 0;
    // Both loops stop after five wrong pixels, since one misplaced picture would otherwise report
    // nearly every pixel.
    for (int y = 0; y < c.height && wrong < 5; ++y) {
        for (int x = 0; x < pitch && wrong < 5; ++x) {
            std::uint32_t expected = kUntouched;
            if (x < c.width) {
                const int px = x - c.left;
                const int py = y - c.top;
                // The bounds are checked before dividing because integer division rounds towards
                // zero: at scale 2, px = -1 would give column 0 instead of the bar. Inside, x =
                // 323 with left = 320 gives px = 3 and so column 1.
                const bool inside = px >= 0 && py >= 0 && px < kW * c.scale && py < kH * c.scale;
                expected = inside ? kArgbPalette[frame[(py / c.scale) * kW + px / c.scale]] : kArgbBlack;
            }
            const std::uint32_t got = target[static_cast<std::size_t>(y) * pitch + x];
            if (got != expected) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << got << ", expected " << expected;
                ++wrong;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, ScaleFrameInto,
                         ::testing::Values(ScaleCase{640, 480, 1, 0, 0}, ScaleCase{1280, 960, 2, 0, 0},
                                           ScaleCase{1920, 1080, 2, 320, 60}, ScaleCase{800, 600, 1, 80, 60},
                                           ScaleCase{2560, 1440, 3, 320, 0}, ScaleCase{1366, 768, 1, 363, 144}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // plain "x" between the numbers.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(ScaleFrameIntoInput, ShortFrameGivesBlackTarget) {
    // One byte short of a full frame, and all white, so any part of it that was drawn would stand
    // out against the black.
    const std::vector<std::uint8_t> frame(kW * kH - 1, 15);
    std::vector<std::uint32_t> target(800 * 600, kUntouched);
    scale_frame_into(frame, target.data(), 800, 600, 800);
    for (std::uint32_t pixel : target) {
        ASSERT_EQ(pixel, kArgbBlack);
    }
}

// Each call breaks one precondition: a zero width, a pitch below the width, a null target. The
// buffer would hold a full 4x4 picture, so an unwanted write lands in it and is seen.
TEST(ScaleFrameIntoInput, NothingWrittenForEmptyOrBadTarget) {
    const std::vector<std::uint8_t> frame(kW * kH, 15);
    std::vector<std::uint32_t> target(16, kUntouched);
    scale_frame_into(frame, target.data(), 0, 4, 4);
    scale_frame_into(frame, target.data(), 4, 4, 3);  // pitch narrower than a row
    scale_frame_into(frame, nullptr, 4, 4, 4);
    for (std::uint32_t pixel : target) {
        EXPECT_EQ(pixel, kUntouched);
    }
}

TEST(ScaleFrameRowsInto, RedrawsOnlyTheRowsShowingTheBand) {
    const std::vector<std::uint8_t> frame = pattern_frame();
    constexpr int w = 1920;
    constexpr int h = 1080;  // scale 2, picture from (320, 60)
    std::vector<std::uint32_t> band(w * h, kUntouched);
    // Picture rows 10 to 12 become target rows 60 + 10 * 2 = 80 up to, but not including, 60 + 13
    // * 2 = 86.
    EXPECT_EQ(scale_frame_rows_into(frame, band.data(), w, h, w, 10, 13), (RowRange{80, 86}));
    std::vector<std::uint32_t> whole(w * h);
    // The full redraw is the reference: a band must give the same pixels as the whole, or partial
    // updates would leave seams.
    scale_frame_into(frame, whole.data(), w, h, w);
    for (int y = 0; y < h; ++y) {
        const bool in_band = y >= 80 && y < 86;
        for (int x = 0; x < w; x += 7) {
            ASSERT_EQ(band[y * w + x], in_band ? whole[y * w + x] : kUntouched) << x << ", " << y;
        }
    }
    EXPECT_TRUE(scale_frame_rows_into(frame, band.data(), w, h, w, 479, 479).empty());
    // An end beyond the picture is cut to 480, giving 60 + 470 * 2 = 1000 to 60 + 480 * 2 = 1020.
    EXPECT_EQ(scale_frame_rows_into(frame, band.data(), w, h, w, 470, 900), (RowRange{1000, 1020}));
}

TEST(ScaleFrameFitted, SharpPixelsBlendedOnlyAtTheirEdges) {
    // One column of colour 15 in a picture of colour 1, fitted into 1366x768:
    // 1024x768 at (171, 0), 1.6 screen pixels a picture pixel. Screen column
    // 171 + 512 shows picture column 320 alone; the next one is 60% of it.
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(kW) * kH, 1);
    for (int y = 0; y < kH; ++y) {
        frame[static_cast<std::size_t>(y) * kW + 320] = 15;
    }
    constexpr int w = 1366;
    constexpr int h = 768;
    std::vector<std::uint32_t> target(static_cast<std::size_t>(w) * h, kUntouched);
    const kit::PictureFit fit = kit::picture_fit_for(w, h, kit::PictureLook::Fitted);
    scale_frame_into(frame, target.data(), w, h, w, fit);
    const auto at = [&](int x, int y) { return target[static_cast<std::size_t>(y) * w + x]; };
    const std::uint32_t a = kArgbPalette[1];
    const std::uint32_t b = kArgbPalette[15];
    for (const int y : {0, 400, 767}) {
        EXPECT_EQ(at(170, y), kArgbBlack);
        EXPECT_EQ(at(171, y), a);
        EXPECT_EQ(at(682, y), a);
        EXPECT_EQ(at(683, y), b);
        // Screen column 684 spans picture columns 320.625 to 321.25, and 0.375 of that 0.625 is
        // column 320: 60%, or 154 of 256. The weights add up to 256 and 128 rounds. In the low
        // byte, 255 and 170 blend to 221.
        EXPECT_EQ(at(684, y) & 0xFFu, ((b & 0xFFu) * 154 + (a & 0xFFu) * 102 + 128) >> 8);
        EXPECT_EQ(at(685, y), a);
        EXPECT_EQ(at(1194, y), a);
        EXPECT_EQ(at(1195, y), kArgbBlack);
    }
}

TEST(ScaleFrameFitted, ASmallerTargetShowsThePictureWhole) {
    const std::vector<std::uint8_t> frame = pattern_frame();
    std::vector<std::uint32_t> target(320 * 240, kUntouched);
    EXPECT_EQ(scale_frame_rows_into(frame, target.data(), 320, 240, 320, 0, kH), (RowRange{0, 240}));
    // With no whole scale small enough, the picture is halved. The pixel is taken at the centre of
    // each target pixel: 0.5 * 2 gives 1, and 319.5 * 2 gives 639.
    EXPECT_EQ(target[0], kArgbPalette[frame[1 * kW + 1]]);
    EXPECT_EQ(target[239 * 320 + 319], kArgbPalette[frame[479 * kW + 639]]);
}

TEST(ChangedRows, FromTheFirstToTheLastChangedRow) {
    const std::vector<std::uint8_t> before = pattern_frame();
    std::vector<std::uint8_t> after = before;
    EXPECT_TRUE(changed_rows(before, after).empty());
    // Flipping a bit is sure to change the pixel whatever the pattern holds; the last column
    // proves that the comparison reaches the end of the row.
    after[5 * kW + 639] ^= 1;
    EXPECT_EQ(changed_rows(before, after), (RowRange{5, 6}));
    after[300 * kW] ^= 1;
    EXPECT_EQ(changed_rows(before, after), (RowRange{5, 301}));
    after[479 * kW + 3] ^= 1;
    after[0] ^= 1;
    EXPECT_EQ(changed_rows(before, after), (RowRange{0, 480}));
    // An empty earlier frame counts as wholly changed, so a first picture is drawn in full.
    EXPECT_EQ(changed_rows({}, after), (RowRange{0, 480}));
}

TEST(ConvertFrameToArgb, EveryPixelThroughThePaletteWithinThePitch) {
    const std::vector<std::uint8_t> frame = pattern_frame();
    constexpr int pitch = 700;
    std::vector<std::uint32_t> target(pitch * kH, kUntouched);
    convert_frame_to_argb(frame, target.data(), pitch);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < pitch; ++x) {
            const std::uint32_t expected = x < kW ? kArgbPalette[frame[y * kW + x]] : kUntouched;
            ASSERT_EQ(target[y * pitch + x], expected) << x << ", " << y;
        }
    }
}

// Six-bit values are stretched so that 63 reaches 255: 42 * 255 / 63 = 170. The table needs an
// entry for every byte value, since a frame may hold any of them.
TEST(ArgbPalette, WidensTheDacValuesAndIsOpaque) {
    EXPECT_EQ(kArgbPalette[0], 0xFF000000u);
    EXPECT_EQ(kArgbPalette[1], 0xFF0000AAu);   // DAC 42 -> 170
    EXPECT_EQ(kArgbPalette[6], 0xFFAA5500u);   // brown: DAC 21 -> 85
    EXPECT_EQ(kArgbPalette[15], 0xFFFFFFFFu);  // DAC 63 -> 255
    EXPECT_EQ(kArgbPalette[255], 0xFF000000u);
}

TEST(ChangedBands, RunsOfChangedRowsAndTheGapsBetweenThem) {
    std::vector<std::uint8_t> before(kW * kH, 3);
    std::vector<std::uint8_t> after = before;
    EXPECT_EQ(changed_bands(before, after).count, 0u) << "the same picture";
    auto touch = [&](int y) { after[static_cast<std::size_t>(y) * kW + 7] = 9; };
    touch(100);
    touch(110);  // fewer than 16 rows on: the same band
    touch(300);
    touch(465);
    touch(479);
    // Rows 465 and 479 are 14 apart and join, while 300 is far from both sides and stays alone.
    const ChangedBands bands = changed_bands(before, after);
    ASSERT_EQ(bands.count, 3u);
    EXPECT_EQ(bands.bands[0], (RowRange{100, 111}));
    EXPECT_EQ(bands.bands[1], (RowRange{300, 301}));
    EXPECT_EQ(bands.bands[2], (RowRange{465, 480}));
}

TEST(ChangedBands, TheLastBandTakesInTheRestWhenTheyAreUsedUp) {
    std::vector<std::uint8_t> before(kW * kH, 3);
    std::vector<std::uint8_t> after = before;
    // Twelve rows change, 40 apart, too far to join and more than there are bands.
    for (int y = 0; y < kH; y += 40) after[static_cast<std::size_t>(y) * kW] = 9;
    const ChangedBands bands = changed_bands(before, after);
    ASSERT_EQ(bands.count, kMaxChangedBands);
    EXPECT_EQ(bands.bands[0], (RowRange{0, 1}));
    // The first seven bands take rows 0 to 240; the last starts at 280 and stretches to 440, so no
    // change is lost, at the price of redrawing unchanged rows between.
    EXPECT_EQ(bands.bands[kMaxChangedBands - 1], (RowRange{280, 441}));
    EXPECT_EQ(changed_bands({}, after).count, 1u) << "no frame before: all of it";
}

}  // namespace
