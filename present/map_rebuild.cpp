// SPDX-License-Identifier: GPL-3.0-or-later
#include "present/map_rebuild.h"

#include "kit/kit.h"
#include "present/map_redraw.h"
#include "present/screen_page.h"
#include "present/sprites.h"
#include "present/tile_grid.h"

void rebuild_map_picture(DrawContext& context, const ColonyState& state, MapLife& life) {
    kit_mouse_hide();
    set_active_page(ScreenPage::Shown);
    load_picture(context, kIslandPicture);
    set_active_page(ScreenPage::Background);
    load_picture(context, kIslandPicture);
    set_active_page(ScreenPage::Shown);
    // Objects go on the shown page alone; the background stays bare island, so copying it back
    // over a building erases that part until a redraw.
    redraw_map_objects(context, state, 1, 1, tile_grid::kColumns, tile_grid::kRows);
    // Inactive records make the next animation pass pick starting tiles from the new map.
    reset_wanderers(life);
    kit_mouse_show();
}
