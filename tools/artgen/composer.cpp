// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/composer.h"

#include "tools/artgen/bevel.h"
#include "tools/artgen/island_painter.h"
#include "tools/artgen/palette_match.h"

// The steps (numbers are pixels of the picture being composed, corners
// inclusive; C is a palette index):
//
//   fill X1 Y1 X2 Y2 C             a filled box
//   rect X1 Y1 X2 Y2 C             an outline
//   panel X1 Y1 X2 Y2              the game's bevelled panel (face 87)
//   bevel X1 Y1 X2 Y2 raised|sunken N   bevelled edges N pixels thick
//   meadow X1 Y1 X2 Y2             the island's grass
//   put NAME X Y [SCALE]           a picture, colour 15 transparent, enlarged
//   block NAME X Y                 a picture as it is, colour 15 included
//   tile NAME C R                  put at the top left of map tile (C, R)
//   crop NAME SX SY W H X Y        a part of a picture, as it is
//   zoom NAME SX SY W H X Y SCALE  a part of a picture, enlarged
//   ellipse CX CY RX RY C          a filled ellipse
//   meadow_ellipse CX CY RX RY     an ellipse of the island's grass
//   reduce NAME SX1 SY1 SX2 SY2 W H X Y   a part of a picture made smaller
//   text "WORDS" X Y C             the programs' own text: a black shadow
//   text_tile "WORDS" COL ROW C    the same at the top left of a tile
//   label "WORDS" X Y C            the roster's rows (black shadow too)
//   words "WORDS" X Y C FONT [S]   proportional words; FONT label, heading,
//                                  small or title; S a shadow colour
//   centre "WORDS" Y C FONT [S]    the same, centred across the picture
//   vframe X Y W H raised|sunken   the help viewer's frame around x..x+W, y..y+H
//   vtext "WORDS" X Y C [S]        the viewer's 8x16 text; S a shadow two pixels
//                                  to the right and below

namespace {

int n(const LayoutItem& item, std::size_t i) {
    if (i >= item.numbers.size()) throw SourceError(item.origin + ": " + item.keyword + " needs more numbers");
    return item.numbers[i];
}
const std::string& w(const LayoutItem& item, std::size_t i) {
    if (i >= item.words.size()) throw SourceError(item.origin + ": " + item.keyword + " needs more words");
    return item.words[i];
}
std::uint8_t colour(const LayoutItem& item, std::size_t i) {
    const int c = n(item, i);
    if (c < 0 || c > 255) throw SourceError(item.origin + ": colour out of range");
    return static_cast<std::uint8_t>(c);
}

}  // namespace

const Canvas* Composer::find(const std::string& name) const {
    if (const auto it = composed_.find(name); it != composed_.end()) return &it->second;
    return lookup_(name);
}

const Canvas& Composer::need(const LayoutItem& item, const std::string& name) const {
    const Canvas* c = find(name);
    if (c == nullptr) throw SourceError(item.origin + ": no picture named " + name);
    return *c;
}

const PsfFont& Composer::font(const LayoutItem& item, const std::string& name) const {
    if (name == "label") return fonts_.label;
    if (name == "heading") return fonts_.heading;
    if (name == "small") return fonts_.small;
    if (name == "title") return fonts_.title;
    throw SourceError(item.origin + ": no font named " + name);
}

void Composer::step(Canvas& c, const LayoutItem& item) const {
    const std::string& k = item.keyword;
    if (k == "fill") {
        c.fill(n(item, 0), n(item, 1), n(item, 2), n(item, 3), colour(item, 4));
    } else if (k == "rect") {
        c.frame(n(item, 0), n(item, 1), n(item, 2), n(item, 3), colour(item, 4));
    } else if (k == "panel") {
        draw_panel(c, n(item, 0), n(item, 1), n(item, 2), n(item, 3));
    } else if (k == "bevel") {
        draw_bevel(c, n(item, 0), n(item, 1), n(item, 2), n(item, 3), w(item, 0) == "sunken" ? kSunken : kRaised,
                   n(item, 4));
    } else if (k == "meadow") {
        const int x1 = n(item, 0), y1 = n(item, 1);
        c.blit(paint_meadow(rules_, n(item, 2) - x1 + 1, n(item, 3) - y1 + 1, x1, y1), x1, y1);
    } else if (k == "put") {
        const Canvas& p = need(item, w(item, 0));
        const int scale = item.numbers.size() > 2 ? n(item, 2) : 1;
        c.blit(scale == 1 ? p : scaled(p, p.width * scale, p.height * scale), n(item, 0), n(item, 1), 15);
    } else if (k == "block") {
        c.blit(need(item, w(item, 0)), n(item, 0), n(item, 1));
    } else if (k == "tile") {
        c.blit(need(item, w(item, 0)), n(item, 0) * 20 - 20, n(item, 1) * 20 - 20, 15);
    } else if (k == "crop") {
        c.blit(need(item, w(item, 0)).crop(n(item, 0), n(item, 1), n(item, 2), n(item, 3)), n(item, 4), n(item, 5));
    } else if (k == "zoom") {
        const Canvas part = need(item, w(item, 0)).crop(n(item, 0), n(item, 1), n(item, 2), n(item, 3));
        c.blit(scaled(part, part.width * n(item, 6), part.height * n(item, 6)), n(item, 4), n(item, 5));
    } else if (k == "ellipse") {
        const double cx = n(item, 0), cy = n(item, 1), rx = n(item, 2), ry = n(item, 3);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1.0) c.set(x, y, colour(item, 4));
            }
    } else if (k == "meadow_ellipse") {
        const double cx = n(item, 0), cy = n(item, 1), rx = n(item, 2), ry = n(item, 3);
        const Canvas grass = paint_meadow(rules_, c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1.0) c.set(x, y, grass.at(x, y));
            }
    } else if (k == "vframe") {
        // Bands bottom, right, top, left, four lines each, as the viewer draws them.
        const int x = n(item, 0), y = n(item, 1), x2 = x + n(item, 2), y2 = y + n(item, 3);
        const bool raised = w(item, 0) != "sunken";
        for (int i = 0; i < 4; ++i) c.line(x + i, y2 - i, x2 - i, y2 - i, raised ? 64 : 89);
        for (int i = 0; i < 4; ++i) c.line(x2 - i, y + 1 + i, x2 - i, y2 - 1 - i, raised ? 65 : 88);
        for (int i = 0; i < 4; ++i) c.line(x + i, y + i, x2 - i, y + i, raised ? 89 : 64);
        for (int i = 0; i < 4; ++i) c.line(x + i, y + 1 + i, x + i, y2 - 1 - i, raised ? 88 : 65);
    } else if (k == "vtext") {
        const int x = n(item, 0), y = n(item, 1);
        if (item.numbers.size() > 3) fonts_.heading.draw_fixed(c, x + 2, y + 2, w(item, 0), colour(item, 3));
        fonts_.heading.draw_fixed(c, x, y, w(item, 0), colour(item, 2));
    } else if (k == "reduce") {
        const Canvas part = need(item, w(item, 0))
                                .crop(n(item, 0), n(item, 1), n(item, 2) - n(item, 0) + 1, n(item, 3) - n(item, 1) + 1);
        c.blit(reduce_picture(part, n(item, 4), n(item, 5)), n(item, 6), n(item, 7));
    } else if (k == "text" || k == "label" || k == "text_tile") {
        int x = n(item, 0), y = n(item, 1);
        if (k == "text_tile") x = x * 20 - 20, y = y * 20 - 20;
        fonts_.console.draw_fixed(c, x + 1, y + 1, w(item, 0), 0);
        fonts_.console.draw_fixed(c, x, y, w(item, 0), colour(item, 2));
    } else if (k == "words" || k == "centre") {
        const PsfFont& f = font(item, w(item, 1));
        const std::string& text = w(item, 0);
        const bool centred = k == "centre";
        const int x = centred ? (c.width - f.measure(text)) / 2 : n(item, 0);
        const int y = centred ? n(item, 0) : n(item, 1);
        const std::size_t next = centred ? 2 : 3;
        const std::uint8_t ink = colour(item, centred ? 1 : 2);
        if (item.numbers.size() > next) f.draw(c, x + 1, y + 1, text, colour(item, next));
        f.draw(c, x, y, text, ink);
    } else {
        throw SourceError(item.origin + ": unknown step " + k);
    }
}

std::vector<std::pair<std::string, Canvas>> Composer::compose_file(const std::string& path) {
    const Layout file = load_layout(path);
    std::vector<std::pair<std::string, Canvas>> out;
    std::string name;
    Canvas current;
    bool open = false;
    for (const LayoutItem& item : file.items) {
        if (item.keyword == "picture") {
            if (open) throw SourceError(item.origin + ": the picture before has no end");
            name = w(item, 0);
            if (item.words.size() >= 3 && item.words[1] == "from")
                current = need(item, item.words[2]);
            else
                current = Canvas(n(item, 0), n(item, 1), item.numbers.size() > 2 ? colour(item, 2) : 15);
            open = true;
        } else if (item.keyword == "end") {
            if (!open) throw SourceError(item.origin + ": end without a picture");
            composed_[name] = current;
            out.emplace_back(name, current);
            open = false;
        } else {
            if (!open) throw SourceError(item.origin + ": a step outside a picture");
            step(current, item);
        }
    }
    if (open) throw SourceError(path + ": the last picture has no end");
    return out;
}
