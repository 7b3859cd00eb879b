// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Terminal escape sequences for the text-mode console: the 16 text colours of
// the PC's text mode as ANSI colours, and clearing the screen.

#include <string>
#include <string_view>

namespace kit_sdl {

inline constexpr std::string_view kAnsiClearScreen = "\x1b[2J\x1b[H";
inline constexpr std::string_view kAnsiResetColours = "\x1b[0m";

// Foreground 0..15 (16..31, the blinking colours, as 0..15) and background
// 0..15 in the PC's order (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
// 6 brown, 7 light grey, 8..15 their bright forms). A value out of range leaves
// that colour as it is; "" when both are out of range.
std::string ansi_colour_sequence(int foreground, int background);

}  // namespace kit_sdl
