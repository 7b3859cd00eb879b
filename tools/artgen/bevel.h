// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's bevelled look: four-pixel edges in the panel colours around a
// face of colour 87, as the program draws its own panels, and the same edges
// inverted for a pressed button.

#include <cstdint>
#include <string_view>

#include "tools/artgen/canvas.h"

class PsfFont;

namespace panel_colour {
inline constexpr std::uint8_t kFace = 87;
inline constexpr std::uint8_t kTop = 89;
inline constexpr std::uint8_t kLeft = 88;
inline constexpr std::uint8_t kRight = 65;
inline constexpr std::uint8_t kBottom = 64;
inline constexpr std::uint8_t kTransparent = 15;
}  // namespace panel_colour

struct BevelColours {
    std::uint8_t top, left, right, bottom;
};
inline constexpr BevelColours kRaised{panel_colour::kTop, panel_colour::kLeft, panel_colour::kRight,
                                      panel_colour::kBottom};
inline constexpr BevelColours kSunken{panel_colour::kBottom, panel_colour::kRight, panel_colour::kLeft,
                                      panel_colour::kTop};

// Edges drawn in the order top, left, right, bottom, each `thickness` pixels,
// later edges covering the corner diagonals of earlier ones.
void draw_bevel(Canvas& canvas, int x1, int y1, int x2, int y2, const BevelColours& colours, int thickness = 4);

// A filled panel with raised edges, as the game draws its panels.
void draw_panel(Canvas& canvas, int x1, int y1, int x2, int y2);

// A button of w x h at (x, y): a one-pixel outline in `outline` (skipped when
// negative), bevelled edges inside it and the face filled with `face` (any
// colour, 15 to leave it transparent).
void draw_button(Canvas& canvas, int x, int y, int w, int h, bool pressed, int outline, std::uint8_t face);

// The words centred in the rectangle, with an optional shadow one pixel to
// the right and below (skipped when negative); `lift` moves the words up;
// `gap` is the space between letters.
void draw_centred_words(Canvas& canvas, const PsfFont& font, int x1, int y1, int x2, int y2, std::string_view text,
                        std::uint8_t colour, int shadow, int lift = 0, int gap = 1);
