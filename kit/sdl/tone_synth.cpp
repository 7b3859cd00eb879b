// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/tone_synth.h"

#include <algorithm>
#include <cmath>

namespace kit_sdl {

namespace {

// Turns a list of notes into 16-bit square wave samples, in chunks of whatever size the caller
// offers. Each render call resumes from the note index, the sample offset and the wave phase left
// by the one before, so chunk borders are inaudible. The total is counted from the list alone and
// does not move that position.
constexpr double kFullScale = 32767.0;

}  // namespace

SquareWaveSynth::SquareWaveSynth(std::span<const KitTone> tones, int sample_rate)
    : tones_(tones), sample_rate_(std::max(1, sample_rate)) {}

std::size_t SquareWaveSynth::samples_of(const KitTone& tone) const {
    if (!std::isfinite(tone.seconds) || tone.seconds <= 0.0) {
        return 0;
    }
    // Capping first bounds the sample count: 12 s at 22050 Hz becomes 10 s, or 220500 samples.
    const double seconds = std::min(tone.seconds, kLongestToneSeconds);
    return static_cast<std::size_t>(std::lround(seconds * sample_rate_));
}

bool SquareWaveSynth::audible(const KitTone& tone) const {
    return std::isfinite(tone.frequency_hz) && tone.frequency_hz > 0.0 && tone.frequency_hz <= sample_rate_ / 2.0;
}

std::size_t SquareWaveSynth::total_samples() const {
    std::size_t total = 0;
    for (const KitTone& tone : tones_) {
        total += samples_of(tone);
    }
    return total;
}

std::size_t SquareWaveSynth::render(std::span<std::int16_t> out) {
    const double amplitude = kToneVolume * kFullScale;
    const double fade_samples = std::max(1.0, kToneFadeSeconds * sample_rate_);
    std::size_t written = 0;
    while (written < out.size() && tone_index_ < tones_.size()) {
        const KitTone& tone = tones_[tone_index_];
        const std::size_t length = samples_of(tone);
        // Also passes over notes of zero length, which write nothing.
        if (sample_in_tone_ >= length) {
            ++tone_index_;
            sample_in_tone_ = 0;
            phase_ = 0.0;
            continue;
        }
        const std::size_t count = std::min(out.size() - written, length - sample_in_tone_);
        if (!audible(tone)) {
            std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(written), count, std::int16_t{0});
        } else {
            const double step = tone.frequency_hz / sample_rate_;
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t n = sample_in_tone_ + i;
                // Linear ramps at both ends; a note shorter than two fades peaks lower.
                const double from_start = static_cast<double>(n) / fade_samples;
                // The last sample has n = length - 1 and so gain 0. At 22050 Hz a fade is 88.2
                // samples, so n = 44 gives about half volume.
                const double to_end = static_cast<double>(length - 1 - n) / fade_samples;
                const double gain = std::min({1.0, from_start, to_end});
                const double level = phase_ < 0.5 ? amplitude : -amplitude;
                out[written + i] = static_cast<std::int16_t>(std::lround(level * gain));
                phase_ += step;
                if (phase_ >= 1.0) {
                    // Keeping the remainder, not restarting at 0, holds the pitch. An audible step
                    // is at most 0.5, so one subtraction is enough.
                    phase_ -= 1.0;
                }
            }
        }
        written += count;
        sample_in_tone_ += count;
    }
    return written;
}

}  // namespace kit_sdl
