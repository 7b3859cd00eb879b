// SPDX-License-Identifier: GPL-3.0-or-later
// A machine without sound: the bell and every tone show as a white border
// flashed for a tenth of a second, then the picture exactly as it was; with
// sound nothing is shown.
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tests/kit/kit_fixture.h"

namespace {

struct Shown {
    double at;
    std::vector<std::uint8_t> frame;
};

class VisualBell : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        paint_pattern();
        backend.set_present_observer([this](double at, std::span<const std::uint8_t> frame) {
            shown.push_back({at, std::vector<std::uint8_t>(frame.begin(), frame.end())});
        });
    }
    static std::vector<std::uint8_t> page0() {
        const auto page = kit_page_pixels(0);
        return {page, page + kScreenWidth * kScreenHeight};
    }
    static std::uint8_t at(const std::vector<std::uint8_t>& frame, int x, int y) {
        return frame[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)];
    }
    // The frame is the page with an 8-pixel white border around it: every
    // pixel, the first one that is not named.
    static void expect_flashed(const std::vector<std::uint8_t>& frame, const std::vector<std::uint8_t>& page) {
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                const bool border = x < 8 || x >= kScreenWidth - 8 || y < 8 || y >= kScreenHeight - 8;
                const std::uint8_t expected = border ? 15 : at(page, x, y);
                if (at(frame, x, y) != expected) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << int{at(frame, x, y)} << ", not "
                                  << int{expected} << (border ? " (border)" : " (picture)");
                    return;
                }
            }
        }
    }
    std::vector<Shown> shown;
};

struct Refusal {
    const char* name;
    void (*sound)();
};
void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class VisualBellRefusals : public VisualBell, public testing::WithParamInterface<Refusal> {};

TEST_P(VisualBellRefusals, WithoutSoundTheBorderFlashesATenthOfASecond) {
    backend.set_sound_available(false);
    const std::vector<std::uint8_t> page = page0();
    const double start = backend.now();
    GetParam().sound();
    ASSERT_EQ(shown.size(), 2u);
    expect_flashed(shown[0].frame, page);
    EXPECT_NEAR(shown[1].at - shown[0].at, 0.1, 1e-9);
    EXPECT_NEAR(shown[0].at, start, 1e-9);
    EXPECT_EQ(shown[1].frame, page);  // restored exactly
    EXPECT_EQ(page0(), page);         // the pages never held the flash
}

TEST_P(VisualBellRefusals, WithSoundNothingIsShown) {
    const std::vector<std::uint8_t> page = page0();
    const double start = backend.now();
    GetParam().sound();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(backend.now(), start);
    EXPECT_EQ(page0(), page);
}

INSTANTIATE_TEST_SUITE_P(Sounds, VisualBellRefusals,
                         testing::Values(Refusal{"Bell", [] { kit_bell(); }},
                                         Refusal{"ErrorTone", [] { kit_play_music("O1A"); }},
                                         Refusal{"ToneInTwoStrings",
                                                 [] {
                                                     kit_play_music("O1");
                                                     kit_play_music("A");
                                                 }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A music string that only sets the octave plays no tone and shows nothing.
TEST_F(VisualBell, ASettingAloneShowsNothing) {
    backend.set_sound_available(false);
    kit_play_music("O1");
    EXPECT_TRUE(shown.empty());
}

// The pointer is drawn over the flash as over the picture.
TEST_F(VisualBell, ThePointerStaysOverTheFlash) {
    backend.set_sound_available(false);
    kit_mouse_start();
    kit_mouse_show();
    kit_bell();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(at(shown[0].frame, 320, 240), at(page0(), 320, 240)) << "no pointer at its place";
}

}  // namespace
