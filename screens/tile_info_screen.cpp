// SPDX-License-Identifier: GPL-3.0-or-later
// The map inspection: a small panel saying what lies on a right-clicked
// tile, which also announces the colony's first birth.
#include "kit/kit.h"
#include "present/map_redraw.h"
#include "present/panel_wait.h"
#include "present/panels.h"
#include "present/screen_page.h"
#include "present/sprites.h"
#include "present/text.h"
#include "screens/screens.h"
#include "screens/tile_info_content.h"
#include "screens/tile_info_texts.h"

namespace {

void show_inspection(ScreenContext& context, const InspectionContent& content) {
    using namespace inspection_layout;
    DrawContext& draw = context.draw;

    kit_mouse_hide();
    set_active_page(ScreenPage::Shown);
    draw_bevel_panel(draw, kPanel.x1, kPanel.y1, kPanel.x2, kPanel.y2);
    put_ok_button(draw, kOkX, kOkY);
    if (content.icon_sprite != 0) {
        draw_sprite_at_tile(draw, kIconColumn, kIconRow, content.icon_sprite, ScreenPage::Shown);
    }
    for (int i = 0; i < content.line_count; ++i) {
        const InspectionLine& line = content.lines[static_cast<std::size_t>(i)];
        draw_text_at_tile(draw, line.text, line.column, line.row, line.colour);
    }
    kit_mouse_show();

    // The right button that opened the panel, and any other, is ignored here.
    wait_for_ok_or_key(draw, kOkX, kOkY);
    restore_screen_rect(draw, context.state, 0, 0, kScreenWidth - 1, kScreenHeight - 1);
}

}  // namespace

void inspect_map_tile(ScreenContext& context, std::int16_t column, std::int16_t row) {
    show_inspection(context, inspection_content(context.state, column, row));
}

void announce_first_birth(ScreenContext& context) { show_inspection(context, first_birth_content()); }
