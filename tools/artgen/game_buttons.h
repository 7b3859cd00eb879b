// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's buttons as pictures: the wide (80x28) and small (29x29) faces
// released and pressed, with a transparent (colour 15) inside as the game's
// press animation needs them, and complete buttons with their words or
// icons. Their look (outline and label colours, the words of OK, Cancel,
// Load and Save) comes from assets/art/buttons.txt.

#include <string>

#include "tools/artgen/canvas.h"
#include "tools/artgen/fonts.h"
#include "tools/artgen/layout_source.h"

inline constexpr int kWideWidth = 80;
inline constexpr int kWideHeight = 28;
inline constexpr int kSmallSize = 29;

class ButtonPainter {
public:
    ButtonPainter(const Layout& look, const Fonts& fonts) : look_(look), fonts_(fonts) {}

    // The bevelled frame alone, inside transparent.
    Canvas wide_face(bool pressed) const;
    Canvas small_face(bool pressed) const;

    // Complete buttons: frame, face colour and content.
    // With narrow, the letters set without a gap: for a word too wide for the
    // face inside the frame (72 pixels) otherwise.
    Canvas wide_button(const std::string& label, bool pressed = false, bool narrow = false) const;
    Canvas small_button_text(const std::string& caption, bool pressed = false) const;
    Canvas small_button_icon(const Canvas& icon, const std::string& key = "", bool pressed = false) const;

    // The words of OK, Cancel, Load and Save ("label_ok" and so on).
    std::string label(const std::string& name) const;
    int colour(const std::string& name) const { return look_.colour(name); }

private:
    void paint_frame(Canvas& c, int w, int h, bool pressed, std::uint8_t face) const;
    const Layout& look_;
    const Fonts& fonts_;
};
