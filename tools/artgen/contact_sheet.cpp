// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/contact_sheet.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace {
constexpr int kScale = 4;
constexpr int kWidth = 1200;
constexpr int kGap = 8;
constexpr std::uint8_t kBackground = 24;
constexpr std::uint8_t kChecker = 26;
constexpr std::uint8_t kCaption = 31;

// Cuts the origin at its last colon, so that an earlier colon in the path survives:
// "art/trees.txt:12" gives "trees".
std::string file_of(const GridSprite& sprite) {
    const std::string path = sprite.origin.substr(0, sprite.origin.rfind(':'));
    return std::filesystem::path(path).stem().string();
}
}  // namespace

// Groups the sprites by source file and makes one sheet of each group; the map's order puts the
// sheets in order of file name. Places are worked out before anything is painted, because the
// sheet's height is known only after the last row.
std::vector<Picture> sprite_contact_sheets(const SpriteLibrary& sprites, const Fonts& fonts) {
    std::map<std::string, std::vector<const GridSprite*>> by_file;
    for (const std::string& name : sprites.names()) {
        const GridSprite& sprite = sprites.grid(name);
        by_file[file_of(sprite)].push_back(&sprite);
    }
    std::vector<Picture> out;
    for (auto& [file, list] : by_file) {
        std::sort(list.begin(), list.end(),
                  [](const GridSprite* a, const GridSprite* b) { return a->origin < b->origin; });
        // Lay the sprites out in rows, left to right.
        struct Spot {
            const GridSprite* sprite;
            int x, y;
        };
        std::vector<Spot> spots;
        int x = kGap, y = kGap, row_height = 0;
        for (const GridSprite* sprite : list) {
            const int w = std::max(sprite->width * kScale, fonts.small.measure(sprite->name));
            // The 14 extra rows hold the caption, which starts one row below the enlarged sprite.
            const int h = sprite->height * kScale + 14;
            // The second test keeps a sprite wider than the sheet from leaving an empty row above
            // it: at the left margin it is placed anyway.
            if (x + w > kWidth - kGap && x > kGap) {
                x = kGap;
                y += row_height + kGap;
                row_height = 0;
            }
            spots.push_back(Spot{sprite, x, y});
            x += w + kGap;
            row_height = std::max(row_height, h);
        }
        Canvas sheet(kWidth, y + row_height + kGap, kBackground);
        for (const Spot& s : spots) {
            const Canvas c = s.sprite->canvas();
            for (int py = 0; py < c.height * kScale; ++py)
                for (int px = 0; px < c.width * kScale; ++px) {
                    std::uint8_t colour = c.at(px / kScale, py / kScale);
                    // Transparent pixels become a checkerboard of four-pixel squares, so at this
                    // scale one square stands for one sprite pixel.
                    if (colour == 15) colour = ((px / 4 + py / 4) & 1) ? kChecker : kBackground;
                    sheet.set(s.x + px, s.y + py, colour);
                }
            fonts.small.draw(sheet, s.x, s.y + c.height * kScale + 1, s.sprite->name, kCaption);
        }
        out.push_back(Picture{"sprites-" + file, sheet, 1});
    }
    return out;
}
