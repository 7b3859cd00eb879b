// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC speaker's music strings, as far as the programs use them and a
// little beyond, turned into square-wave tones:
//   A..G   a note, then "#" or "+" (sharp) or "-" (flat), then an optional
//          length (1 whole .. 64) and dots (each one and a half times as long)
//   N<n>   note number 1..84 (N0 a rest)    O<n>  octave 0..6
//   L<n>   default length 1..64             T<n>  tempo, quarters a minute, 32..255
//   P<n>   pause of that length             < >   octave down, up
//   M?     articulation and foreground/background: accepted, not modelled
// Blanks, unknown letters and values out of range are skipped. A quarter note
// at tempo 120 lasts 0.5 s; A of octave n is 55 * 2^n Hz (octave 1: 110 Hz),
// the octaves running C to B. The settings persist from one string to the next.

#include <string_view>
#include <vector>

#include "kit/backend.h"

struct KitMusicSettings {
    int octave = 4;
    int length = 4;  // 4 = a quarter note
    int tempo = 120;
};

std::vector<KitTone> kit_parse_music(std::string_view music, KitMusicSettings& settings);
