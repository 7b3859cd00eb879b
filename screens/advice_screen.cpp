// SPDX-License-Identifier: GPL-3.0-or-later
// The advice screen: the hints for the advice collected since it was last
// opened, or the welcome text when there is none; opening it uses them up.
#include "colony/advice_orders.h"
#include "kit/kit.h"
#include "present/map_redraw.h"
#include "present/panel_wait.h"
#include "present/panels.h"
#include "present/screen_page.h"
#include "present/text.h"
#include "screens/advice_texts.h"
#include "screens/screens.h"

namespace {

using namespace advice_layout;

void draw_advice(DrawContext& draw, const std::string& codes) {
    if (codes.empty()) {
        for (const WelcomeLine& line : kWelcome) put_tile_text(draw, kTextColumn, line.row, line.text, line.colour);
        return;
    }
    // Only presence counts: a code given many times shows its hint once, and
    // characters that are no code show nothing.
    for (const Hint& hint : kHints) {
        if (codes.find(hint.code) != std::string::npos) {
            put_tile_text(draw, kTextColumn, hint.row, hint.text, hint.colour);
        }
    }
}

}  // namespace

void advice_screen(ScreenContext& context) {
    DrawContext& draw = context.draw;
    kit_mouse_hide();
    set_active_page(ScreenPage::Shown);
    draw_bevel_panel(draw, kPanel.x1, kPanel.y1, kPanel.x2, kPanel.y2);
    put_ok_button(draw, kOkX, kOkY);
    draw_advice(draw, take_advice(context.state));
    kit_mouse_show();

    wait_for_ok_or_key(draw, kOkX, kOkY);
    restore_screen_rect(draw, context.state, 0, 0, kScreenWidth - 1, kScreenHeight - 1);
}
