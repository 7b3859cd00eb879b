// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A kit on the headless backend with three known pages:
//   page 2, a synthetic sprite sheet: every 20x20 cell of x 0..199, y 0..339
//     has its own colour with a 2x2 square of colour 15 at offset (2, 2), and
//     the six button faces are plain colours with one colour-15 pixel at (1, 1);
//   page 1, a background whose colour changes from tile to tile, with one
//     pixel of colour 15 at offset (5, 5) of every tile;
//   page 0, all colour 1.
// The kit runs on a PageSnapshotter over the headless one.
// The map is all forest ("T") unless a test writes letters into it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "colony/colony_state.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "present/draw_context.h"
#include "present/sprite_sheet.h"
#include "tests/page_probe.h"
#include "tests/present/page_snapshots.h"

namespace present_test {

inline constexpr int kShownColour = 1;
inline constexpr int kSheetCellColumns = 10;
inline constexpr int kSheetCellRows = 17;
inline constexpr int kTransparent = 15;
// Half a sixtieth of a second: the virtual clock moves in sixtieths.
inline constexpr double kTick = 1.0 / 120.0;

struct FaceColour {
    SheetRegion face;
    int colour;
};
inline constexpr FaceColour kFaceColours[] = {
    {SheetRegion::WideReleased, 190}, {SheetRegion::WidePressed, 191}, {SheetRegion::SmallReleased, 192},
    {SheetRegion::SmallPressed, 193}, {SheetRegion::OkFace, 194},      {SheetRegion::CancelFace, 195},
};

// Colour of the sheet cell holding pixel (x, y) of page 2.
constexpr int cell_colour(int x, int y) { return 16 + x / 20 + kSheetCellColumns * (y / 20); }
// Colour of a page-1 pixel (ignoring the colour-15 dot of each tile).
constexpr int background_colour(int x, int y) { return 200 + (x / 20 + y / 20) % 50; }

constexpr int face_colour(SheetRegion face) {
    for (const FaceColour& f : kFaceColours) {
        if (f.face == face) return f.colour;
    }
    return -1;
}

// The colour a one-tile sprite (or a sprite's top-left piece) shows.
inline int sprite_colour(int sprite) {
    SheetRect rect{};
    if (!sprite_sheet_rect(sprite, rect)) return -1;
    return cell_colour(rect.x1, rect.y1);
}

using page_probe::changed_area;
using page_probe::page_copy;
using page_probe::pixel;
using page_probe::Rect;
using page_probe::shows_background;

class PresentTest : public testing::Test {
protected:
    void SetUp() override {
        kit_use_backend(snapshotter);
        kit_mode_640();
        kit_mouse_start();
        paint_sheet();
        paint_background();
        kit_set_active_page(0);
        kit_fill_box(kModeSet, kShownColour, 0, 0, kScreenWidth - 1, kScreenHeight - 1);
        for (int r = 1; r <= kMapRows; ++r)
            state.map_rows.rows[static_cast<std::size_t>(r)] = std::string(kMapColumns, 'T');
    }

    // Does page `page` show the sheet cell whose colour is `colour` as a
    // one-tile sprite at (x, y), the colour-15 square letting `under` through?
    static bool shows_tile(int page, int x, int y, int colour, int under) {
        return pixel(page, x + 10, y + 10) == colour && pixel(page, x, y) == colour &&
               pixel(page, x + 19, y + 19) == colour && pixel(page, x + 2, y + 2) == under;
    }

    HeadlessBackend backend;
    PageSnapshotter snapshotter{backend};  // the kit's backend: it notes page 0 at each release
    DrawContext context;
    ColonyState state;

private:
    static void paint_sheet() {
        kit_set_active_page(2);
        for (int cy = 0; cy < kSheetCellRows; ++cy) {
            for (int cx = 0; cx < kSheetCellColumns; ++cx) {
                const int x = 20 * cx;
                const int y = 20 * cy;
                kit_fill_box(kModeSet, cell_colour(x, y), x, y, x + 19, y + 19);
                kit_fill_box(kModeSet, kTransparent, x + 2, y + 2, x + 3, y + 3);
            }
        }
        for (const FaceColour& f : kFaceColours) {
            const SheetRect r = sheet_region(f.face);
            kit_fill_box(kModeSet, f.colour, r.x1, r.y1, r.x2, r.y2);
            kit_fill_box(kModeSet, kTransparent, r.x1 + 1, r.y1 + 1, r.x1 + 1, r.y1 + 1);
        }
    }

    static void paint_background() {
        kit_set_active_page(1);
        for (int y = 0; y < kScreenHeight; y += 20) {
            for (int x = 0; x < kScreenWidth; x += 20) {
                kit_fill_box(kModeSet, background_colour(x, y), x, y, x + 19, y + 19);
                kit_fill_box(kModeSet, kTransparent, x + 5, y + 5, x + 5, y + 5);
            }
        }
    }
};

}  // namespace present_test
