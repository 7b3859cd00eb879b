// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/roster_window.h"

#include <cmath>

#include "tools/artgen/bevel.h"

namespace {

// Screen pixels of the layout to pixels of the window picture.
struct Place {
    // Screen position of the picture's top left corner. With (120, 90) here, screen (131, 102)
    // becomes picture (11, 12).
    int left, top;
    int x(int screen_x) const { return screen_x - left; }
    int y(int screen_y) const { return screen_y - top; }
};

// Works out the top left corner only, a square of radius pixels, and mirrors each pixel into the
// other three corners.
void round_corners(Canvas& c, int radius, std::uint8_t outside, std::uint8_t outline) {
    const int w = c.width, h = c.height;
    for (int y = 0; y < radius; ++y)
        for (int x = 0; x < radius; ++x) {
            // Distance from the pixel's centre to the centre of the corner's circle. With radius
            // 6, pixel (0, 0) is 7.78 away and gets the outside colour; pixel (2, 1) is 5.70 away,
            // between 5.5 and 6.5, and gets the outline.
            const double dx = radius - x - 0.5, dy = radius - y - 0.5;
            const double d = std::hypot(dx, dy);
            // Pixels inside the arc keep what was painted before, face or bevel.
            if (d <= radius - 0.5) continue;
            const std::uint8_t colour = d <= radius + 0.5 ? outline : outside;
            c.set(x, y, colour);
            c.set(w - 1 - x, y, colour);
            c.set(x, h - 1 - y, colour);
            c.set(w - 1 - x, h - 1 - y, colour);
        }
}

}  // namespace

// Paints from back to front: panel, list well, buttons, groove, then captions, so later items
// cover earlier ones. Item coordinates in the layout are screen pixels and go through Place first.
Canvas paint_roster_window(const Layout& roster, const ButtonPainter& buttons, const Fonts& fonts,
                           const SpriteLibrary& sprites) {
    const LayoutItem& window = roster.one("window");
    const Place at{window.numbers.at(0), window.numbers.at(1)};
    // Both corners of the window belong to it, hence the + 1: 120 to 519 is 400 pixels.
    const int w = window.numbers.at(2) - window.numbers.at(0) + 1;
    const int h = window.numbers.at(3) - window.numbers.at(1) + 1;
    const auto transparent = static_cast<std::uint8_t>(roster.colour("transparent"));
    const auto outline = static_cast<std::uint8_t>(roster.colour("outline"));

    Canvas c(w, h, transparent);
    c.frame(0, 0, w - 1, h - 1, outline);
    c.fill(1, 1, w - 2, h - 2, panel_colour::kFace);
    draw_bevel(c, 1, 1, w - 2, h - 2, kRaised, 3);
    // Comes after the frame and the bevel, because it replaces their square corners.
    round_corners(c, roster.one("corner").numbers.at(0), transparent, outline);

    // The list: a sunken well around the area the game fills with colour 15.
    const LayoutItem& list = roster.one("list");
    const int lx1 = at.x(list.numbers.at(0)), ly1 = at.y(list.numbers.at(1));
    const int lx2 = at.x(list.numbers.at(2)), ly2 = at.y(list.numbers.at(3));
    // The bevel starts three pixels outside the list and the outline one pixel outside, so the
    // white fill keeps exactly the rectangle given in the layout.
    draw_bevel(c, lx1 - 3, ly1 - 3, lx2 + 3, ly2 + 3, kSunken, 2);
    c.frame(lx1 - 1, ly1 - 1, lx2 + 1, ly2 + 1, outline);
    c.fill(lx1, ly1, lx2, ly2, 15);  // white, as the game fills it

    for (const LayoutItem* item : roster.all("wide")) {
        // The second word is optional, so the size is checked before it is read.
        const bool narrow = item->words.size() > 1 && item->words[1] == "narrow";
        c.blit(buttons.wide_button(item->words.at(0), false, narrow), at.x(item->numbers.at(0)),
               at.y(item->numbers.at(1)));
    }
    for (const LayoutItem* item : roster.all("skill"))
        c.blit(buttons.small_button_text(item->words.at(0)), at.x(item->numbers.at(0)), at.y(item->numbers.at(1)));
    for (const LayoutItem* item : roster.all("icon"))
        c.blit(buttons.small_button_icon(sprites.canvas(item->words.at(0))), at.x(item->numbers.at(0)),
               at.y(item->numbers.at(1)));

    // Between Up and Down: a groove that tells the list scrolls.
    for (const LayoutItem* item : roster.all("groove")) {
        const int gx1 = at.x(item->numbers.at(0)), gy1 = at.y(item->numbers.at(1));
        const int gx2 = at.x(item->numbers.at(2)), gy2 = at.y(item->numbers.at(3));
        draw_bevel(c, gx1, gy1, gx2, gy2, kSunken, 2);
        // Inset by two pixels so that the outer two of the bevel stay visible.
        c.fill(gx1 + 2, gy1 + 2, gx2 - 2, gy2 - 2, static_cast<std::uint8_t>(roster.colour("groove")));
        const int mid = (gx1 + gx2) / 2;
        // One mark every fourth row, at least six pixels from either end. A groove from 10 to 40
        // gets marks at 16, 20, 24, 28 and 32.
        for (int y = gy1 + 6; y <= gy2 - 6; y += 4)
            c.line(mid - 3, y, mid + 3, y, static_cast<std::uint8_t>(roster.colour("groove_line")));
    }

    // The nine occupation buttons, each with its key and a caption below.
    const auto caption_colour = static_cast<std::uint8_t>(roster.colour("caption"));
    for (const LayoutItem* item : roster.all("work")) {
        const int bx = at.x(item->numbers.at(0)), by = at.y(item->numbers.at(1));
        c.blit(buttons.small_button_icon(sprites.canvas(item->words.at(0)), item->words.at(1)), bx, by);
        const std::string& caption = item->words.at(2);
        const int cw = fonts.small.measure(caption);
        // The buttons stand side by side: a wider caption runs into its neighbour's.
        if (cw > kSmallSize - 2) {
            throw SourceError("roster: the caption '" + caption + "' is wider than its button");
        }
        // Centred under the button, with one row left free between the button and the font's cell.
        fonts.small.draw(c, bx + (kSmallSize - cw) / 2, by + kSmallSize + 1, caption, caption_colour);
    }
    for (const LayoutItem* item : roster.all("caption")) {
        // Captions use the small font unless their second word is "label".
        const PsfFont& font = item->words.size() > 1 && item->words[1] == "label" ? fonts.label : fonts.small;
        font.draw(c, at.x(item->numbers.at(0)), at.y(item->numbers.at(1)), item->words.at(0), caption_colour);
    }
    return c;
}
