// SPDX-License-Identifier: GPL-3.0-or-later
// The status and settings screen: the colony at a glance, the speed of the
// game and the birth rate with their buttons, and Save and Load.
#include <string>

#include "colony/setting_orders.h"
#include "kit/kit.h"
#include "present/map_redraw.h"
#include "present/panels.h"
#include "screens/screens.h"
#include "screens/status_game_file.h"
#include "screens/status_layout.h"
#include "screens/status_panel.h"

namespace {

using namespace status_layout;

void press(DrawContext& draw, const ControlArea& control) {
    if (control.size == ButtonSize::Wide) {
        press_wide_button(draw, control.face_x, control.face_y);
    } else {
        press_small_button(draw, control.face_x, control.face_y);
    }
}

// Acts on one control; false when the screen is to close.
bool act(ScreenContext& context, Control control) {
    switch (control) {
    case Control::Ok: return false;
    case Control::Save: save_colony(context); return true;
    case Control::Load: load_colony(context); return false;
    case Control::SpeedUp:
    case Control::SpeedDown:
        step_speed(context.state, control == Control::SpeedUp ? 1 : -1);
        redraw_speed(context.draw, context.state);
        return true;
    case Control::BirthRateUp:
    case Control::BirthRateDown:
        step_birth_rate(context.state, control == Control::BirthRateUp ? 1 : -1);
        redraw_birth_rate(context.draw, context.state);
        return true;
    }
    return true;
}

}  // namespace

void status_screen(ScreenContext& context) {
    kit_mouse_hide();
    draw_status_panel(context.draw, context.state);
    kit_mouse_show();

    // One key and one mouse sample a pass; the kit paces the reads, so an open
    // screen does not spin.
    for (bool open = true; open;) {
        const std::string key = kit_read_key();
        const KitMouse mouse = kit_mouse_status();
        for (const ControlArea& control : kControls) {
            if (!left_click_in(mouse, control.area)) continue;
            press(context.draw, control);
            if (!act(context, control.control)) {
                open = false;
                break;
            }
        }
        if (key == kKeyEnter || key == kKeyEscape) open = false;
    }
    restore_screen_rect(context.draw, context.state, 0, 0, kScreenWidth - 1, kScreenHeight - 1);
}
