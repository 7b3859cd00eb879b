// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/console_codes.h"

#include <array>

namespace kit_sdl {

namespace {

// The PC's colour order (blue first) to ANSI's (red first).
constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kAnsiForeground = 30;
constexpr int kAnsiBrightForeground = 90;
constexpr int kAnsiBackground = 40;
constexpr int kAnsiBrightBackground = 100;

// Bright red, 12, has hue 4, which maps to ANSI 1, and being 8 or more it uses the bright base:
// 91. pc_colour must not be negative, or the table index would be out of range; the caller checks
// this.
int ansi_code(int pc_colour, int base, int bright_base) {
    const int hue = kPcToAnsi[static_cast<std::size_t>(pc_colour % 8)];
    return (pc_colour < 8 ? base : bright_base) + hue;
}

}  // namespace

std::string ansi_colour_sequence(int foreground, int background) {
    std::string codes;
    if (foreground >= 0 && foreground < 32) {
        codes += std::to_string(ansi_code(foreground % 16, kAnsiForeground, kAnsiBrightForeground));
    }
    if (background >= 0 && background < 16) {
        // Foreground 14 on background 1 gives "93;44"; a background alone gets no separator.
        if (!codes.empty()) {
            codes += ';';
        }
        codes += std::to_string(ansi_code(background, kAnsiBackground, kAnsiBrightBackground));
    }
    // A sequence without codes would reset the colours, so nothing is sent instead.
    return codes.empty() ? "" : "\x1b[" + codes + "m";
}

}  // namespace kit_sdl
