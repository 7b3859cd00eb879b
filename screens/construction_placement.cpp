// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/construction_placement.h"

#include "colony/orders.h"
#include "present/map_redraw.h"
#include "present/pointer_input.h"
#include "present/screen_page.h"
#include "present/sprites.h"
#include "present/tile_grid.h"

namespace {

using namespace construction;

template <typename Visit>
void for_each_footprint_tile(const KindEntry& entry, int column, int row, Visit visit) {
    for (int dr = 0; dr < entry.footprint.rows; ++dr) {
        for (int dc = 0; dc < entry.footprint.columns; ++dc) visit(column + dc, row + dr);
    }
}

Tile tile_under(const KitMouse& mouse) { return {tile_grid::column_at(mouse.x), tile_grid::row_at(mouse.y)}; }

// Page 1 holds the clean land under a preview; a marker may have covered a
// building or a tree, so the objects around it are drawn again.
void remove_picture(ScreenContext& context, const Placement& placement) {
    const Tile at = placement.previous;
    if (placement.preview_drawn) {
        for_each_footprint_tile(kind_entry(placement.item), at.column, at.row,
                                [&](int c, int r) { restore_tile(context.draw, c, r); });
    } else {
        restore_tile(context.draw, at.column, at.row);
        redraw_map_objects(context.draw, context.state, at.column - 1, at.row - 1, at.column + 1, at.row + 1);
    }
}

PlacementPass build(ScreenContext& context, Placement& placement, Tile at) {
    DrawContext& draw = context.draw;
    const KindEntry& entry = kind_entry(placement.item);
    // The colony's rule decides (the menu checked the price when the order
    // was confirmed); the screen shows the outcome. Map digits, charge and
    // record are written before the picture is put right, so the marker's
    // redraw of the objects around it already sees the new building.
    const PlacementResult placed = place_confirmed_building(context.state, entry.kind, at.column, at.row);
    remove_picture(context, placement);
    if (placed.outcome != PlacementOutcome::Placed) {
        kit_mouse_show();
        kit_play_music(kErrorTone);
        return PlacementPass::Refused;
    }
    if (complete_at_once(entry)) {
        // Also on the clean background: from now on it is part of the land.
        draw_sprite_at_tile(draw, at.column, at.row, entry.icon_sprite, ScreenPage::Shown);
        draw_sprite_at_tile(draw, at.column, at.row, entry.icon_sprite, ScreenPage::Background);
    } else {
        draw_sprite_at_tile(draw, at.column, at.row, first_stage_sprite(entry), ScreenPage::Shown);
    }
    kit_mouse_show();
    return PlacementPass::Built;
}

}  // namespace

bool place_is_free(const TerrainMap& map, const KindEntry& entry, int column, int row) {
    return land_is_free(map, entry.kind, column, row);
}

void start_placement(ScreenContext& context, Placement& placement, int item, const KitMouse& last_mouse) {
    restore_screen_rect(context.draw, context.state, kWholeScreen.x1, kWholeScreen.y1, kWholeScreen.x2,
                        kWholeScreen.y2);
    placement.item = item;
    placement.previous = tile_under(last_mouse);
    placement.preview_drawn = false;
    kit_mouse_hide();
}

PlacementPass placement_pass(ScreenContext& context, Placement& placement, const KitMouse& mouse) {
    if (mouse.buttons == kRightButtonOnly) {
        remove_picture(context, placement);
        kit_mouse_show();
        return PlacementPass::Abandoned;
    }
    const Tile at = tile_under(mouse);
    if (at.column != placement.previous.column || at.row != placement.previous.row) {
        remove_picture(context, placement);
        placement.previous = at;
    }
    const KindEntry& entry = kind_entry(placement.item);
    const bool free = place_is_free(context.state.map_rows, entry, at.column, at.row);
    if (free && mouse.buttons == kLeftButtonOnly) return build(context, placement, at);
    // Drawn every pass, also when the pointer has not moved.
    draw_sprite_at_tile(context.draw, at.column, at.row, free ? entry.icon_sprite : kRefusalMarker, ScreenPage::Shown);
    placement.preview_drawn = free;
    return PlacementPass::Stay;
}
