// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/bevel.h"

#include "tools/artgen/psf_font.h"

// Corners are inclusive and each pass moves one pixel inwards: from x1 = 0 to x2 = 9, the top edge
// covers 0 to 9 in its first row and 3 to 6 in its fourth.
void draw_bevel(Canvas& canvas, int x1, int y1, int x2, int y2, const BevelColours& c, int thickness) {
    for (int i = 0; i < thickness; ++i) canvas.line(x1 + i, y1 + i, x2 - i, y1 + i, c.top);
    for (int i = 0; i < thickness; ++i) canvas.line(x1 + i, y1 + i, x1 + i, y2 - i, c.left);
    for (int i = 0; i < thickness; ++i) canvas.line(x2 - i, y1 + i, x2 - i, y2 - i, c.right);
    for (int i = 0; i < thickness; ++i) canvas.line(x1 + i, y2 - i, x2 - i, y2 - i, c.bottom);
}

void draw_panel(Canvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.fill(x1, y1, x2, y2, panel_colour::kFace);
    draw_bevel(canvas, x1, y1, x2, y2, kRaised);
}

void draw_button(Canvas& canvas, int x, int y, int w, int h, bool pressed, int outline, std::uint8_t face) {
    int x1 = x, y1 = y, x2 = x + w - 1, y2 = y + h - 1;
    if (outline >= 0) {
        canvas.frame(x1, y1, x2, y2, static_cast<std::uint8_t>(outline));
        ++x1, ++y1, --x2, --y2;
    }
    // The outline takes one pixel and the bevel gives it back, so the face keeps its size: with w
    // = 20 it spans x + 4 to x + 15 either way.
    const int thickness = outline >= 0 ? 3 : 4;
    canvas.fill(x1 + thickness, y1 + thickness, x2 - thickness, y2 - thickness, face);
    draw_bevel(canvas, x1, y1, x2, y2, pressed ? kSunken : kRaised, thickness);
}

void draw_centred_words(Canvas& canvas, const PsfFont& font, int x1, int y1, int x2, int y2, std::string_view text,
                        std::uint8_t colour, int shadow, int lift, int gap) {
    const int w = font.measure(text, gap);
    // Height from the top of the capitals to the baseline, both rows included; descenders do not
    // count.
    const int ink_h = font.baseline() - font.cap_top() + 1;
    const int x = x1 + (x2 - x1 + 1 - w) / 2;
    // The added 1 sends an odd spare row above the words: 20 rows with 11 of ink leave 5 above and
    // 4 below.
    const int y = y1 + (y2 - y1 + 1 - ink_h + 1) / 2 - font.cap_top() - lift;
    // The shadow goes first so that the words cover it.
    if (shadow >= 0) font.draw(canvas, x + 1, y + 1, text, static_cast<std::uint8_t>(shadow), gap);
    font.draw(canvas, x, y, text, colour, gap);
}
