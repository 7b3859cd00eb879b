// SPDX-License-Identifier: GPL-3.0-or-later
#include "present/map_redraw.h"

#include <algorithm>
#include <array>

#include "kit/kit.h"
#include "present/map_sprites.h"
#include "present/screen_page.h"
#include "present/sprites.h"
#include "present/text.h"
#include "present/tile_grid.h"

namespace {

using tile_grid::kTileSize;

// One row of tiles across the whole screen, in the kit's block format.
inline constexpr std::size_t kBandWords = (4 + kScreenWidth * kTileSize + 1) / 2;

// A digit "1".."9" (any letter whose numeric value is not 0) may carry a building.
constexpr bool marks_building(char letter) { return letter >= '1' && letter <= '9'; }

void draw_trees_at(DrawContext& context, const ColonyState& state, int column, int row) {
    // All tree records are looked at: a tile holds at most one, but nothing says so.
    for (int t = 1; t <= kMaxTrees; ++t) {
        const FruitTree& tree = state.trees[static_cast<std::size_t>(t)];
        if (tree.col != column || tree.row != row) continue;
        draw_sprite_at_tile(context, column, row, map_sprites::tree_sprite(tree.kind, tree.stage), ScreenPage::Shown);
    }
}

// The building list is the same for every tile: slots 1, 2, ... up to and
// including the first whose stage is 0, never past 240. Rather than scanning
// it once per tile, one pass files its slots by anchor tile, in slot order.
class AnchorIndex {
public:
    explicit AnchorIndex(const ColonyState& state) {
        head_.fill(0);
        next_.fill(0);
        int end = 1;
        while (end < kMaxBuildings && state.buildings[static_cast<std::size_t>(end)].stage != 0) ++end;
        // From the last slot back, so each tile's list comes out in slot order.
        for (int b = end; b >= 1; --b) {
            const Building& building = state.buildings[static_cast<std::size_t>(b)];
            if (!on_grid(building.col, building.row)) continue;
            std::int16_t& head = head_[tile_index(building.col, building.row)];
            next_[static_cast<std::size_t>(b)] = head;
            head = static_cast<std::int16_t>(b);
        }
    }

    // The first slot anchored at the tile (0 for none), and the one after a slot.
    int first_at(int column, int row) const { return head_[tile_index(column, row)]; }
    int next_after(int slot) const { return next_[static_cast<std::size_t>(slot)]; }

    static bool on_grid(int column, int row) {
        return column >= 1 && column <= tile_grid::kColumns && row >= 1 && row <= tile_grid::kRows;
    }

private:
    static std::size_t tile_index(int column, int row) {
        return static_cast<std::size_t>((row - 1) * tile_grid::kColumns + (column - 1));
    }

    std::array<std::int16_t, tile_grid::kColumns * tile_grid::kRows> head_;
    std::array<std::int16_t, kMaxBuildings + 1> next_;
};

void draw_building(DrawContext& context, const Building& building) {
    draw_sprite_at_tile(context, building.col, building.row,
                        map_sprites::building_sprite(building.kind, building.stage), ScreenPage::Shown);
}

// Off the grid nothing is drawn: a building anchored there would lie off the screen.
void draw_buildings_at(DrawContext& context, const ColonyState& state, const AnchorIndex& index, int column, int row) {
    if (!AnchorIndex::on_grid(column, row)) return;
    for (int b = index.first_at(column, row); b != 0; b = index.next_after(b)) {
        draw_building(context, state.buildings[static_cast<std::size_t>(b)]);
    }
}

}  // namespace

void draw_week_label(DrawContext& context, const ColonyState& state) {
    set_active_page(ScreenPage::Shown);
    draw_text_at_tile(context, "Week #" + format_number(state.week), kWeekLabelColumn, kWeekLabelRow, kWeekLabelColour);
}

void redraw_map_objects(DrawContext& context, const ColonyState& state, int first_column, int first_row,
                        int last_column, int last_row) {
    if (first_column == 0) first_column = 1;
    if (first_row == 0) first_row = 1;
    const AnchorIndex index(state);
    for (int c = first_column; c <= last_column; ++c) {
        for (int r = first_row; r <= last_row; ++r) {
            const char letter = state.map_rows.at(c, r);
            if (letter == map_letter::kTree) draw_trees_at(context, state, c, r);
            if (marks_building(letter)) draw_buildings_at(context, state, index, c, r);
        }
    }
    draw_week_label(context, state);
}

void restore_screen_rect(DrawContext& context, const ColonyState& state, int x1, int y1, int x2, int y2) {
    kit_mouse_hide();
    // The tiles with indices INT(x1 / 20) .. INT(x2 / 20) + 1 by INT(y1 / 20) ..
    // INT(y2 / 20) + 1 (pixel = 20 x index), copied a row of tiles at a time;
    // beyond the screen there is nothing to copy.
    const int left = std::max(kTileSize * tile_grid::tile_index_at(x1), 0);
    const int right = std::min(kTileSize * (tile_grid::tile_index_at(x2) + 1) + kTileSize - 1, kScreenWidth - 1);
    const int last_j = tile_grid::tile_index_at(y2) + 1;
    if (left <= right) {
        std::array<std::uint16_t, kBandWords> band;
        for (int j = tile_grid::tile_index_at(y1); j <= last_j; ++j) {
            const int top = std::max(kTileSize * j, 0);
            const int bottom = std::min(kTileSize * j + kTileSize - 1, kScreenHeight - 1);
            if (top > bottom) continue;
            set_active_page(ScreenPage::Background);
            kit_block_get(left, top, right, bottom, band);
            set_active_page(ScreenPage::Shown);
            kit_block_put(kModeSet, left, top, band);
        }
    }
    redraw_map_objects(context, state, 1, 1, tile_grid::kColumns, tile_grid::kRows);
    kit_mouse_show();
}

void restore_tile_at_point(DrawContext& context, float x, float y) {
    const int left = tile_grid::point_left(x);
    const int top = tile_grid::point_top(y);
    const int right = tile_grid::scaled_nearest(x, -1.0f);
    const int bottom = tile_grid::scaled_nearest(y, -1.0f);
    restore_background_square(context, left, top, right, bottom);
}
