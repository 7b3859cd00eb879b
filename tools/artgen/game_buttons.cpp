// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/game_buttons.h"

#include "tools/artgen/bevel.h"

// Builds every button in the same order: a canvas filled with a ground colour, the frame from
// paint_frame(), then any words or icon on top. The bare faces use the transparent colour both as
// ground and as face, while complete buttons use the panel's face colour for both. Colours and
// fonts are read through references, so the layout and the fonts must outlive the painter.
void ButtonPainter::paint_frame(Canvas& c, int w, int h, bool pressed, std::uint8_t face) const {
    draw_button(c, 0, 0, w, h, pressed, look_.colour("outline"), face);
}

Canvas ButtonPainter::wide_face(bool pressed) const {
    Canvas c(kWideWidth, kWideHeight, panel_colour::kTransparent);
    paint_frame(c, kWideWidth, kWideHeight, pressed, panel_colour::kTransparent);
    return c;
}

Canvas ButtonPainter::small_face(bool pressed) const {
    Canvas c(kSmallSize, kSmallSize, panel_colour::kTransparent);
    paint_frame(c, kSmallSize, kSmallSize, pressed, panel_colour::kTransparent);
    return c;
}

Canvas ButtonPainter::wide_button(const std::string& text, bool pressed, bool narrow) const {
    Canvas c(kWideWidth, kWideHeight, panel_colour::kFace);
    paint_frame(c, kWideWidth, kWideHeight, pressed, panel_colour::kFace);
    draw_centred_words(c, fonts_.label, 0, 0, kWideWidth - 1, kWideHeight - 1, text,
                       static_cast<std::uint8_t>(look_.colour("label")), look_.colour("label_shadow"), 0,
                       narrow ? 0 : 1);
    return c;
}

Canvas ButtonPainter::small_button_text(const std::string& caption, bool pressed) const {
    Canvas c(kSmallSize, kSmallSize, panel_colour::kFace);
    paint_frame(c, kSmallSize, kSmallSize, pressed, panel_colour::kFace);
    draw_centred_words(c, fonts_.label, 0, 0, kSmallSize - 1, kSmallSize - 1, caption,
                       static_cast<std::uint8_t>(look_.colour("label")), look_.colour("label_shadow"));
    return c;
}

Canvas ButtonPainter::small_button_icon(const Canvas& icon, const std::string& key, bool pressed) const {
    Canvas c(kSmallSize, kSmallSize, panel_colour::kFace);
    paint_frame(c, kSmallSize, kSmallSize, pressed, panel_colour::kFace);
    // Centres the icon, with an odd spare pixel going to the right or bottom: 20 pixels on a face
    // of 29 start at 4 and leave 5 behind. The key is drawn afterwards so that the icon cannot
    // cover it.
    c.blit(icon, (kSmallSize - icon.width) / 2, (kSmallSize - icon.height) / 2, panel_colour::kTransparent);
    if (!key.empty()) {
        // The key that chooses the button, small in the top left corner.
        const auto digit = static_cast<std::uint8_t>(look_.colour("key"));
        fonts_.small.draw(c, 5, 3, key, digit);
    }
    return c;
}

// Returns the text of the first matching item that has exactly two words, name and text; other
// items are passed over, and finding none is an error.
std::string ButtonPainter::label(const std::string& name) const {
    for (const LayoutItem* item : look_.all("label"))
        if (!item->words.empty() && item->words[0] == name && item->words.size() == 2) return item->words[1];
    throw SourceError("buttons: no label named " + name);
}
