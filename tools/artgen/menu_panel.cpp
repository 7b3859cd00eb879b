// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/menu_panel.h"

#include <cmath>

#include "tools/artgen/noise.h"

namespace {

// A board of dark wood: grain running across, a gold inlay line inside its
// edge and a darker rim.
void paint_board(Canvas& screen, const Layout& menu, int x1, int y1, int x2, int y2) {
    const int wood_dark = menu.colour("wood_dark");
    const int wood = menu.colour("wood");
    const int wood_light = menu.colour("wood_light");
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            // The sine over y makes stripes about seven rows apart (2 pi / 0.9). The noise, below
            // 1, shifts the phase by up to 7 radians, a little over a full wave, which bends the
            // stripes along x into grain.
            const double grain = std::sin(y * 0.9 + fractal_noise(x, y, 18.0, 2, 71) * 7.0);
            int c = wood;
            if (grain > 0.75)
                c = wood_light;
            else if (grain < -0.6)
                c = wood_dark;
            screen.set(x, y, static_cast<std::uint8_t>(c));
        }
    const auto rim = static_cast<std::uint8_t>(menu.colour("rim"));
    const auto inlay = static_cast<std::uint8_t>(menu.colour("inlay"));
    // The frames go over the finished wood: offsets 0 and 1 take the rim colour and offset 3 the
    // inlay, so a line of grain still shows between them at offset 2.
    screen.frame(x1, y1, x2, y2, rim);
    screen.frame(x1 + 1, y1 + 1, x2 - 1, y2 - 1, rim);
    screen.frame(x1 + 3, y1 + 3, x2 - 3, y2 - 3, inlay);
}

}  // namespace

// The board comes first because the title, buttons and plate are painted over it. The layout must
// hold exactly one board, title and week_plate line, and a line with too few numbers or words
// throws through at().
void paint_menu(Canvas& screen, const Layout& menu, const Fonts& fonts, const ButtonPainter& buttons) {
    const LayoutItem& board = menu.one("board");
    paint_board(screen, menu, board.numbers.at(0), board.numbers.at(1), board.numbers.at(2), board.numbers.at(3));

    const LayoutItem& title = menu.one("title");
    const int tx = title.numbers.at(0), ty = title.numbers.at(1);
    const std::string& name = title.words.at(0);
    const int w = fonts.heading.measure(name);
    // The layout's x is the middle of the name, so half its width is taken off. The shadow lies
    // one pixel right and down and is drawn first, so the title covers it where they overlap.
    fonts.heading.draw(screen, tx - w / 2 + 1, ty + 1, name, static_cast<std::uint8_t>(menu.colour("title_shadow")));
    fonts.heading.draw(screen, tx - w / 2, ty, name, static_cast<std::uint8_t>(menu.colour("title")));

    for (const LayoutItem* button : menu.all("button"))
        screen.blit(buttons.wide_button(button->words.at(0)), button->numbers.at(0), button->numbers.at(1));

    // The week label is written in white with a black shadow: a plain dark plate.
    const LayoutItem& plate = menu.one("week_plate");
    const int px1 = plate.numbers.at(0), py1 = plate.numbers.at(1), px2 = plate.numbers.at(2),
              py2 = plate.numbers.at(3);
    screen.fill(px1, py1, px2, py2, static_cast<std::uint8_t>(menu.colour("plate")));
    screen.line(px1, py1, px2, py1, static_cast<std::uint8_t>(menu.colour("rim")));
    screen.line(px1, py1, px1, py2, static_cast<std::uint8_t>(menu.colour("rim")));
    // These two edges start one pixel in, which leaves the top right and bottom left corners to
    // the rim colour.
    screen.line(px1 + 1, py2, px2, py2, static_cast<std::uint8_t>(menu.colour("wood_light")));
    screen.line(px2, py1 + 1, px2, py2, static_cast<std::uint8_t>(menu.colour("wood_light")));
}
