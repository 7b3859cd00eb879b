// SPDX-License-Identifier: GPL-3.0-or-later
#include "present/game_turn_view.h"

#include "kit/kit.h"
#include "present/map_redraw.h"
#include "present/map_sprites.h"
#include "present/screen_page.h"
#include "present/sprites.h"
#include "present/year_panel.h"

// Repaints just the parts of the shown map that a turn has changed, and opens the year panel for
// the yearly report. The map updates hide the mouse pointer while they draw; where older drawing
// must go, the tiles are restored before the new label or sprite is put on. Hiding and showing
// must stay paired, so the slot checks return before the pointer is hidden.
void GameTurnView::week_changed(const ColonyState& state) {
    kit_mouse_hide();
    for (int k = 0; k < kWeekLabelTiles; ++k) restore_tile(context_, kWeekLabelColumn + k, kWeekLabelRow);
    draw_week_label(context_, state);
    kit_mouse_show();
}

void GameTurnView::building_advanced(const ColonyState& state, int slot) {
    // Slots count from 1 and index the array directly, so slot 0 is refused as well.
    if (slot < 1 || slot > kMaxBuildings) return;
    const Building& building = state.buildings[static_cast<std::size_t>(slot)];
    const Footprint footprint = building_footprint(building.kind);
    const int sprite = map_sprites::building_sprite(building.kind, building.stage);
    kit_mouse_hide();
    // The whole footprint is restored before the sprite is drawn, or a later tile would wipe part
    // of it. Two columns and three rows at (10, 5) cover columns 10 to 11 and rows 5 to 7.
    for (int dc = 0; dc < footprint.columns; ++dc) {
        for (int dr = 0; dr < footprint.rows; ++dr) restore_tile(context_, building.col + dc, building.row + dr);
    }
    draw_sprite_at_tile(context_, building.col, building.row, sprite, ScreenPage::Shown);
    // A complete building becomes part of the clean background.
    if (building.stage == map_sprites::kCompleteStage) {
        draw_sprite_at_tile(context_, building.col, building.row, sprite, ScreenPage::Background);
    }
    kit_mouse_show();
}

void GameTurnView::tree_planted(const ColonyState& state, int slot) {
    if (slot < 1 || slot > kMaxTrees) return;
    const FruitTree& tree = state.trees[static_cast<std::size_t>(slot)];
    kit_mouse_hide();
    // Drawn straight onto the tile, with no restore first, and on the shown page only.
    draw_sprite_at_tile(context_, tree.col, tree.row, map_sprites::kPlantedTree, ScreenPage::Shown);
    kit_mouse_show();
}

void GameTurnView::tree_grown(const ColonyState& state, int slot) {
    if (slot < 1 || slot > kMaxTrees) return;
    const FruitTree& tree = state.trees[static_cast<std::size_t>(slot)];
    kit_mouse_hide();
    // Clears the earlier stage, which would otherwise show around or through the new sprite.
    restore_tile(context_, tree.col, tree.row);
    draw_sprite_at_tile(context_, tree.col, tree.row, map_sprites::tree_sprite(tree.kind, tree.stage),
                        ScreenPage::Shown);
    kit_mouse_show();
}

void GameTurnView::year_report(const ColonyState& state, int births, int deaths) {
    show_year_panel(context_, state, births, deaths);
}
