// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/viewer_art.h"

#include "tools/artgen/bevel.h"

namespace {

// A faint lattice of the two pale bevel colours over the face: it gives the
// background a woven look without competing with the labels.
void paint_weave(Canvas& c, std::uint8_t face, std::uint8_t thread) {
    c.fill(0, 0, c.width - 1, c.height - 1, face);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (((x + y) % 8 == 0 || (x - y + 800) % 8 == 0) && ((x + y) / 8 + (x - y + 800) / 8) % 2 == 0)
                c.set(x, y, thread);
}

}  // namespace

Canvas paint_viewer_background(const Layout& viewer, const Fonts& fonts, const SpriteLibrary& sprites) {
    const auto face = static_cast<std::uint8_t>(viewer.colour("face"));
    Canvas c(640, 480, face);
    paint_weave(c, face, static_cast<std::uint8_t>(viewer.colour("weave")));

    // Calm, plain faces where the viewer writes labels or copies the thumb.
    for (const LayoutItem* plain : viewer.all("plain"))
        c.fill(plain->numbers.at(0), plain->numbers.at(1), plain->numbers.at(2), plain->numbers.at(3), face);

    // Grip ridges on the thumb: the same on every row, wherever it stands.
    for (const LayoutItem* grip : viewer.all("grip")) {
        const int y1 = grip->numbers.at(2), y2 = grip->numbers.at(3);
        for (int x = grip->numbers.at(0); x <= grip->numbers.at(1); x += 3) {
            c.line(x, y1, x, y2, static_cast<std::uint8_t>(viewer.colour("grip_light")));
            c.line(x + 1, y1, x + 1, y2, static_cast<std::uint8_t>(viewer.colour("grip_dark")));
        }
    }

    const auto ink = static_cast<std::uint8_t>(viewer.colour("title"));
    const int shadow = viewer.colour("title_shadow");
    for (const LayoutItem* title : viewer.all("title")) {
        const PsfFont& font = title->words.size() > 1 && title->words[1] == "small" ? fonts.small : fonts.heading;
        const int x1 = title->numbers.at(0), x2 = title->numbers.at(1), y = title->numbers.at(2);
        const int x = x1 + (x2 - x1 + 1 - font.measure(title->words.at(0))) / 2;
        font.draw(c, x + 1, y + 1, title->words.at(0), static_cast<std::uint8_t>(shadow));
        font.draw(c, x, y, title->words.at(0), ink);
    }
    for (const LayoutItem* emblem : viewer.all("emblem"))
        c.blit(sprites.canvas(emblem->words.at(0)), emblem->numbers.at(0), emblem->numbers.at(1), 15);
    return c;
}
