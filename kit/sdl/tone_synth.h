// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC speaker's sound: square waves, one note after another, rendered into
// 16-bit mono samples a chunk at a time so a queued audio device can take
// them. Each note fades in and out over a few milliseconds, so note edges do
// not click.

#include <cstddef>
#include <cstdint>
#include <span>

#include "kit/backend.h"

namespace kit_sdl {

inline constexpr int kToneSampleRate = 22050;
inline constexpr double kToneVolume = 0.30;  // of full scale
inline constexpr double kToneFadeSeconds = 0.004;
inline constexpr double kLongestToneSeconds = 10.0;  // a longer note is cut there
inline constexpr double kBellFrequencyHz = 800.0;
inline constexpr double kBellSeconds = 0.15;

class SquareWaveSynth {
public:
    // The tones must outlive the synthesiser. Notes with a frequency that is
    // not a number, not positive or above half the sample rate play as rests;
    // lengths that are not numbers or not positive are skipped.
    SquareWaveSynth(std::span<const KitTone> tones, int sample_rate);

    // Writes the next samples into out; returns how many (fewer than out.size()
    // only at the end, 0 once every note has played).
    std::size_t render(std::span<std::int16_t> out);

    // Samples of all notes together.
    std::size_t total_samples() const;

private:
    std::size_t samples_of(const KitTone& tone) const;
    bool audible(const KitTone& tone) const;

    std::span<const KitTone> tones_;
    int sample_rate_;
    std::size_t tone_index_ = 0;
    std::size_t sample_in_tone_ = 0;
    double phase_ = 0.0;  // 0..1 through one wave period
};

}  // namespace kit_sdl
