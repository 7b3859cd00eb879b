// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/tone_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

using namespace kit_sdl;

namespace {

// Renders lists of tones to 16-bit samples and checks their length, level, fades and silence
// without a sound device. The tests share one rate and one peak level, and most collect the output
// through a helper that calls the synthesizer until it returns zero. Expected lengths are worked
// out note by note from seconds times rate, so they depend on the same rounding as the
// synthesizer.
constexpr int kRate = 22050;
// Rounded as a whole sample value, because the bell test compares the extremes for equality.
const int kPeak = static_cast<int>(std::lround(kToneVolume * 32767.0));

std::vector<std::int16_t> render_all(std::span<const KitTone> tones, std::size_t chunk = 1000) {
    SquareWaveSynth synth(tones, kRate);
    std::vector<std::int16_t> out;
    std::vector<std::int16_t> buffer(chunk);
    // render returns how many samples it wrote, and zero ends the loop. The last block may be
    // short, so just the first n samples are copied; the rest of the buffer is left over from the
    // call before.
    while (const std::size_t n = synth.render(buffer)) {
        out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return out;
}

int sign_changes(std::span<const std::int16_t> samples) {
    int changes = 0;
    int last = 0;
    for (std::int16_t s : samples) {
        const int sign = (s > 0) - (s < 0);
        // Zeros are skipped and the last non-zero sign is kept, so 5, 0, -5 counts as one change
        // and 5, 0, 5 as none. Otherwise the silent ends of a fade would disturb the count.
        if (sign != 0 && last != 0 && sign != last) {
            ++changes;
        }
        if (sign != 0) {
            last = sign;
        }
    }
    return changes;
}

TEST(SquareWaveSynth, BellIsAShortSquareWaveAtThirtyPercent) {
    const std::array<KitTone, 1> bell = {{{kBellFrequencyHz, kBellSeconds}}};
    const std::vector<std::int16_t> samples = render_all(bell);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(std::lround(kBellSeconds * kRate)));
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_EQ(*high, kPeak);
    EXPECT_EQ(*low, -kPeak);
    // 800 Hz for 0.15 s: 120 periods, two sign changes each.
    EXPECT_NEAR(sign_changes(samples), 2 * 120, 3);
}

TEST(SquareWaveSynth, NotesFadeInAndOutWithoutClicks) {
    // 0.5 s is 11025 samples; 0.25 s is 5512.5, rounded up to 5513, which makes 16538 in total.
    const std::array<KitTone, 2> notes = {{{110.0, 0.5}, {220.0, 0.25}}};
    const std::vector<std::int16_t> samples = render_all(notes);
    const std::size_t first = static_cast<std::size_t>(0.5 * kRate);
    ASSERT_EQ(samples.size(), first + static_cast<std::size_t>(std::lround(0.25 * kRate)));
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples[first - 1], 0);  // the end of the first note
    EXPECT_EQ(samples[first], 0);      // the start of the second
    EXPECT_EQ(samples.back(), 0);
    // Within the fade the level rises step by step, never jumping to the peak.
    const std::size_t fade = static_cast<std::size_t>(kToneFadeSeconds * kRate);
    for (std::size_t i = 1; i < fade; ++i) {
        // The 2 leaves room for the integer division and for rounding of the samples. The check
        // needs the fade to end within the first half wave, about 100 samples at 110 Hz, since a
        // change of sign near full level would be a far bigger step.
        EXPECT_LE(std::abs(samples[i] - samples[i - 1]), kPeak / static_cast<int>(fade) + 2) << i;
    }
}

TEST(SquareWaveSynth, RestsAreSilentAndChunkingDoesNotMatter) {
    const std::array<KitTone, 3> notes = {{{440.0, 0.1}, {0.0, 0.2}, {440.0, 0.1}}};
    const std::vector<std::int16_t> whole = render_all(notes, 100000);
    // The 8820 samples fit one call with the large buffer and take 1260 calls with 7 at a time, so
    // phase, fade and place in the note must carry over between calls.
    EXPECT_EQ(render_all(notes, 7), whole);
    const auto rest_begin = whole.begin() + static_cast<std::ptrdiff_t>(0.1 * kRate);
    const auto rest_end = rest_begin + static_cast<std::ptrdiff_t>(0.2 * kRate);
    EXPECT_TRUE(std::all_of(rest_begin, rest_end, [](std::int16_t s) { return s == 0; }));
}

TEST(SquareWaveSynth, ImpossibleNotesAreRestsOrSkippedAndLengthsCapped) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::array<KitTone, 7> notes = {{
        {nan, 0.01},      // silent
        {-440.0, 0.01},   // silent
        {20000.0, 0.01},  // above half the sample rate: silent
        {440.0, nan},     // skipped
        {440.0, -1.0},    // skipped
        {440.0, inf},     // skipped
        {440.0, 1.0e9},   // cut to the longest note
    }};
    SquareWaveSynth synth(notes, kRate);
    // Each note is rounded before adding: 220.5 becomes 221, three times 663. Rounding the 0.03 s
    // sum at once would give 662.
    const std::size_t silent = 3 * static_cast<std::size_t>(std::lround(0.01 * kRate));
    EXPECT_EQ(synth.total_samples(), silent + static_cast<std::size_t>(kLongestToneSeconds * kRate));
    const std::vector<std::int16_t> samples = render_all(notes, 4096);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(silent),
                            [](std::int16_t s) { return s == 0; }));
}

// An empty list is at its end from the start, which is what stops a render loop.
TEST(SquareWaveSynth, NoTonesRenderNothing) {
    SquareWaveSynth synth({}, kRate);
    std::array<std::int16_t, 16> buffer{};
    EXPECT_EQ(synth.render(buffer), 0u);
}

}  // namespace
