// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker: music strings parsed into tones for the backend, and the bell.
#include "kit/music_parser.h"

#include <algorithm>
#include <cmath>

#include "kit/frame.h"
#include "kit/kit.h"
#include "kit/kit_state.h"

namespace {

// Turns a music string into a list of tones, hands both to the backend, and flashes the picture's
// border where no sound is available. kit_parse_music walks the string once through a Reader;
// octave, length and tempo commands change the caller's settings, and a note takes the values in
// force when it is read. kit_play_music passes the kit's own settings, so they carry over to the
// next string. The flash holds the caller for a tenth of a second.
constexpr int kMinOctave = 0, kMaxOctave = 6;
constexpr int kMinLength = 1, kMaxLength = 64;
constexpr int kMinTempo = 32, kMaxTempo = 255;
constexpr int kMaxNoteNumber = 84;
constexpr double kOctaveZeroA = 55.0;
constexpr int kSemitoneOfA = 9;     // C = 0 .. B = 11
constexpr int kNumberCap = 100000;  // digits beyond this make no value in range anyway

// Semitones above C of the letters A..G.
constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool done() const { return at_ >= text_.size(); }
    char peek() const { return done() ? '\0' : upper(text_[at_]); }
    char take() { return done() ? '\0' : upper(text_[at_++]); }
    // Digits as a number; -1 when there are none.
    int number() {
        // -1 lies below every range the parser tests, so a missing number is treated like one out
        // of range.
        if (done() || text_[at_] < '0' || text_[at_] > '9') return -1;
        int value = 0;
        while (!done() && text_[at_] >= '0' && text_[at_] <= '9') {
            // Capping at each digit keeps a long row of digits from overflowing an int, while all
            // of them are still consumed.
            value = std::min(value * 10 + (text_[at_] - '0'), kNumberCap);
            ++at_;
        }
        return value;
    }
    int dots() {
        int n = 0;
        while (peek() == '.') {
            take();
            ++n;
        }
        return n;
    }

private:
    static char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
    std::string_view text_;
    std::size_t at_ = 0;
};

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

double seconds_of(int length, int dots, const KitMusicSettings& s) {
    // Length 4 at tempo 120 gives 0.5 s; one dot makes it 0.75 s, two dots 1.125 s.
    double seconds = (4.0 / length) * (60.0 / s.tempo);
    for (int i = 0; i < dots; ++i) seconds *= 1.5;
    return seconds;
}

double frequency_of(int octave, int semitone) {
    // Octaves start at C but the base pitch is an A, hence the shift by 9: octave 3, semitone 9
    // gives 55 * 2^3 = 440 Hz. A flat C (-1) or a sharp B (12) lands in the neighbouring octave by
    // itself.
    return kOctaveZeroA * std::pow(2.0, octave + (semitone - kSemitoneOfA) / 12.0);
}

}  // namespace

std::vector<KitTone> kit_parse_music(std::string_view music, KitMusicSettings& s) {
    std::vector<KitTone> tones;
    Reader r(music);
    while (!r.done()) {
        const char c = r.take();
        if (c >= 'A' && c <= 'G') {
            int semitone = kLetterSemitone[c - 'A'];
            if (r.peek() == '#' || r.peek() == '+') {
                r.take();
                ++semitone;
            } else if (r.peek() == '-') {
                r.take();
                --semitone;
            }
            const int n = r.number();
            // A note with a bad length still sounds, at the default length, whereas a pause with a
            // bad length is dropped.
            const int length = in(n, kMinLength, kMaxLength) ? n : s.length;
            const int dots = r.dots();
            tones.push_back({frequency_of(s.octave, semitone), seconds_of(length, dots, s)});
        } else if (c == 'N') {
            const int n = r.number();
            const int dots = r.dots();
            if (!in(n, 0, kMaxNoteNumber)) continue;
            // Note numbers count from 1, the C of octave 0, and ignore the current octave: 46
            // splits into octave 3, semitone 9, which is 440 Hz.
            const double hz = n == 0 ? 0.0 : frequency_of((n - 1) / 12, (n - 1) % 12);
            tones.push_back({hz, seconds_of(s.length, dots, s)});
        } else if (c == 'P') {
            const int n = r.number();
            const int dots = r.dots();
            if (in(n, kMinLength, kMaxLength)) tones.push_back({0.0, seconds_of(n, dots, s)});
        } else if (c == 'O') {
            const int n = r.number();
            if (in(n, kMinOctave, kMaxOctave)) s.octave = n;
        } else if (c == 'L') {
            const int n = r.number();
            if (in(n, kMinLength, kMaxLength)) s.length = n;
        } else if (c == 'T') {
            const int n = r.number();
            if (in(n, kMinTempo, kMaxTempo)) s.tempo = n;
        } else if (c == '<') {
            s.octave = std::max(s.octave - 1, kMinOctave);
        } else if (c == '>') {
            s.octave = std::min(s.octave + 1, kMaxOctave);
        } else if (c == 'M') {
            // The letter after M must be consumed here, or the L of ML and the N of MN would be
            // read as commands.
            r.take();  // MF, MB, MN, ML, MS
        }
    }
    return tones;
}

namespace {

// Without a speaker a refusal would pass unnoticed: as terminals do with a
// visual bell, the picture's border flashes instead.
constexpr double kFlashSeconds = 0.1;
constexpr int kFlashBorder = 8;
constexpr std::uint8_t kFlashColour = 15;  // white

void flash_border() {
    using namespace kit_detail;
    KitState& s = kit_state();
    KitBackend& b = backend();
    kit_compose_frame(s.frame);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const bool edge = x < kFlashBorder || x >= kScreenWidth - kFlashBorder || y < kFlashBorder ||
                              y >= kScreenHeight - kFlashBorder;
            if (edge) s.frame[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)] = kFlashColour;
        }
    }
    // Sent straight to the backend: the border changes neither page nor pointer, so present_frame
    // could find nothing new and skip it.
    b.present(s.frame);
    wait_until(b.monotonic_seconds() + kFlashSeconds);
    // The pages were never touched: the picture as it is, exactly.
    kit_compose_frame(s.frame);
    b.present(s.frame);
}

}  // namespace

void kit_play_music(std::string_view music) {
    const std::vector<KitTone> tones = kit_parse_music(music, kit_detail::kit_state().music);
    kit_detail::backend().play_music(music, tones);
    // A string that only changes settings yields no tones and no flash; a pause counts as a tone
    // and does flash.
    if (!tones.empty() && !kit_detail::backend().sound_available()) flash_border();
}

void kit_bell() {
    kit_detail::backend().bell();
    if (!kit_detail::backend().sound_available()) flash_border();
}
