// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The roster and construction screens on the headless backend, with pages
// whose colours say where every pixel came from:
//   page 2, a synthetic sprite sheet: every 20x20 cell of x 0..199, y 0..339
//     has its own colour with a 2x2 square of colour 15 at offset (2, 2); the
//     button faces are plain colours; the roster window (240,180)-(639,479) is
//     colour 100 with a white list well and a block of colour 230 (the
//     transparent colour) at its top-left corner;
//   page 1, a background whose colour changes from tile to tile;
//   page 0, a copy of page 1: the island as shown.
// The map is all open land ("E") and the colony a new game's, with 20 women
// named "W1".."W20" and their skills numbered so rows tell them apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "colony/colony_state.h"
#include "colony/random.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "present/draw_context.h"
#include "present/map_life.h"
#include "present/sprite_sheet.h"
#include "screens/screen_context.h"
#include "tests/page_probe.h"

namespace screens_test {

inline constexpr int kTransparent = 15;
inline constexpr int kWindowColour = 100;
inline constexpr int kWindowTransparent = 230;
inline constexpr int kSmallReleased = 192;
inline constexpr int kSmallPressed = 193;
inline constexpr int kWideReleased = 190;
inline constexpr int kWidePressed = 191;
inline constexpr int kOkColour = 194;
inline constexpr int kCancelColour = 195;

struct FaceColour {
    SheetRegion face;
    int colour;
};
inline constexpr FaceColour kFaceColours[] = {
    {SheetRegion::WideReleased, kWideReleased},
    {SheetRegion::WidePressed, kWidePressed},
    {SheetRegion::SmallReleased, kSmallReleased},
    {SheetRegion::SmallPressed, kSmallPressed},
    {SheetRegion::OkFace, kOkColour},
    {SheetRegion::CancelFace, kCancelColour},
};

// Colour of the sheet cell holding pixel (x, y) of page 2.
constexpr int cell_colour(int x, int y) { return 16 + x / 20 + 10 * (y / 20); }
// Colour of a page-1 pixel.
constexpr int background_colour(int x, int y) { return 200 + (x / 20 + y / 20) % 25; }

// The colour a sprite's top-left tile shows.
inline int sprite_colour(int sprite) {
    SheetRect rect{};
    if (!sprite_sheet_rect(sprite, rect)) return -1;
    return cell_colour(rect.x1, rect.y1);
}

using page_probe::changed_area;
using page_probe::count_colour;
using page_probe::page_copy;
using page_probe::pixel;
using page_probe::Rect;
using page_probe::shows_background;

class ScreenTest : public testing::Test {
protected:
    void SetUp() override {
        kit_use_backend(backend);
        kit_mode_640();
        kit_mouse_start();
        kit_mouse_range(0, 0, kScreenWidth - 1, kScreenHeight - 1);
        paint_sheet();
        paint_background();
        kit_set_active_page(1);
        std::vector<std::uint16_t> whole(2 + kScreenWidth * kScreenHeight / 2);
        kit_block_get(0, 0, kScreenWidth - 1, kScreenHeight - 1, whole);
        kit_set_active_page(0);
        kit_block_put(kModeSet, 0, 0, whole);
        kit_mouse_show();

        set_new_game_values(state);
        for (int r = 1; r <= kMapRows; ++r)
            state.map_rows.rows[static_cast<std::size_t>(r)] = std::string(kMapColumns, 'E');
        place_builtin_records(state);
        set_women(20);
    }

    // Women "W1".."Wn", all Civilians, skill k of woman i = 10 * k + i % 10.
    void set_women(int count) {
        state.women_count = static_cast<std::int16_t>(count);
        for (int i = 1; i <= count; ++i) {
            Woman& w = state.women[static_cast<std::size_t>(i)];
            w = Woman{};
            w.set_name("W" + std::to_string(i));
            w.age = 20;
            w.health = 100;
            w.skill1 = static_cast<std::int16_t>(10 + i % 10);
            w.skill2 = static_cast<std::int16_t>(20 + i % 10);
            w.skill3 = static_cast<std::int16_t>(30 + i % 10);
            w.skill4 = static_cast<std::int16_t>(40 + i % 10);
            w.skill5 = static_cast<std::int16_t>(50 + i % 10);
            w.skill6 = static_cast<std::int16_t>(60 + i % 10);
        }
    }

    // The pixels of tile (c, r) on page 0 show the sprite's top-left cell.
    static bool shows_sprite(int page, int column, int row, int sprite) {
        const int x = 20 * column - 20;
        const int y = 20 * row - 20;
        const int colour = sprite_colour(sprite);
        return pixel(page, x, y) == colour && pixel(page, x + 19, y + 19) == colour &&
               pixel(page, x + 10, y + 10) == colour;
    }

    ScreenContext screen() { return ScreenContext{state, draw, life, random}; }

    HeadlessBackend backend;
    DrawContext draw;
    ColonyState state;
    MapLife life;
    Random random;

private:
    static void paint_sheet() {
        kit_set_active_page(2);
        for (int cy = 0; cy < 17; ++cy) {
            for (int cx = 0; cx < 10; ++cx) {
                const int x = 20 * cx;
                const int y = 20 * cy;
                kit_fill_box(kModeSet, cell_colour(x, y), x, y, x + 19, y + 19);
                kit_fill_box(kModeSet, kTransparent, x + 2, y + 2, x + 3, y + 3);
            }
        }
        for (const FaceColour& f : kFaceColours) {
            const SheetRect r = sheet_region(f.face);
            kit_fill_box(kModeSet, f.colour, r.x1, r.y1, r.x2, r.y2);
        }
        const SheetRect window = sheet_region(SheetRegion::RosterWindow);
        kit_fill_box(kModeSet, kWindowColour, window.x1, window.y1, window.x2, window.y2);
        kit_fill_box(kModeSet, kWindowTransparent, window.x1, window.y1, window.x1 + 9, window.y1 + 9);
        // The list well, at screen (135,135)-(460,327).
        kit_fill_box(kModeSet, 15, 135 + 120, 135 + 90, 460 + 120, 327 + 90);
    }

    static void paint_background() {
        kit_set_active_page(1);
        for (int y = 0; y < kScreenHeight; y += 20) {
            for (int x = 0; x < kScreenWidth; x += 20)
                kit_fill_box(kModeSet, background_colour(x, y), x, y, x + 19, y + 19);
        }
    }
};

}  // namespace screens_test
