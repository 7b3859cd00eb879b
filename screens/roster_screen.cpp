// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/roster_screen.h"

#include "colony/advice_orders.h"
#include "colony/orders.h"
#include "colony/roster_sort.h"
#include "present/map_redraw.h"
#include "present/panels.h"
#include "present/pointer_input.h"
#include "present/screen_page.h"
#include "screens/roster_table.h"
#include "screens/screens.h"

namespace {

using namespace roster;

void animate(DrawContext& draw, const Control& control) {
    if (control.size == ButtonSize::Wide) {
        press_wide_button(draw, control.face_x, control.face_y);
    } else {
        press_small_button(draw, control.face_x, control.face_y);
    }
}

}  // namespace

void draw_roster_window(DrawContext& context) {
    auto& block = context.buffers.tile_sprite_buffer;
    kit_mouse_hide();
    for (int x = kWindowOnSheet.x1; x <= kWindowOnSheet.x2; x += kBlockSize) {
        for (int y = kWindowOnSheet.y1; y <= kWindowOnSheet.y2; y += kBlockSize) {
            set_active_page(ScreenPage::SpriteSheet);
            kit_block_get(x, y, x + kBlockSize - 1, y + kBlockSize - 1, block);
            set_active_page(ScreenPage::Shown);
            kit_sprite_put(kModeSet, kWindowTransparent, x - kWindowShiftX, y - kWindowShiftY, block);
        }
    }
    kit_mouse_show();
}

void open_roster(ScreenContext& context, RosterList& list) {
    draw_roster_window(context.draw);
    reset_roster_list(context, list);
}

RosterPass roster_pass(ScreenContext& context, RosterList& list, std::string_view key, const KitMouse& mouse,
                       int wheel) {
    DrawContext& draw = context.draw;
    ColonyState& state = context.state;

    if (left_click_in(mouse, kNameHeading.area)) {
        animate(draw, kNameHeading);
        kit_bell();  // the Name column does not sort; the pass goes on
    }
    for (std::size_t column = 0; column < kSortHeadings.size(); ++column) {
        if (!left_click_in(mouse, kSortHeadings[column].area)) continue;
        animate(draw, kSortHeadings[column]);
        sort_roster(state, static_cast<std::int16_t>(column));
        reset_roster_list(context, list);
        return RosterPass::Stay;
    }
    if (left_click_in(mouse, kClose.area) || key == kCloseKey) {
        animate(draw, kClose);
        restore_screen_rect(draw, state, kWholeScreen.x1, kWholeScreen.y1, kWholeScreen.x2, kWholeScreen.y2);
        return RosterPass::Closed;
    }
    if (left_click_in(mouse, kUp.area) || key == kUpKey) {
        animate(draw, kUp);
        move_roster_selection_up(context, list);
    }
    if (left_click_in(mouse, kDown.area) || key == kDownKey) {
        animate(draw, kDown);
        move_roster_selection_down(context, list);
    }
    // The wheel, the page keys, Home, End and a click on a row: for long lists.
    for (; wheel > 0; --wheel) move_roster_selection_up(context, list);
    for (; wheel < 0; ++wheel) move_roster_selection_down(context, list);
    if (key == kPageUpKey) page_roster(context, list, -1);
    if (key == kPageDownKey) page_roster(context, list, 1);
    if (key == kFirstKey) bar_first_woman(context, list);
    if (key == kLastKey) bar_last_woman(context, list);
    if (left_click_in(mouse, kRowsArea)) bar_woman_at(context, list, mouse.y);
    for (const OccupationButton& button : kOccupationButtons) {
        if (!left_click_in(mouse, occupation_area(button)) && key != button.key) continue;
        if (!occupation_allowed(state, button.occupation)) {
            // No animation and the row stays: the tone and the advice are the answer.
            kit_play_music(kErrorTone);
            note_advice(state, button.advice_code);
            return RosterPass::Stay;
        }
        press_small_button(draw, button.left, kOccupationTop);
        // With nobody listed there is no one to give the work to.
        if (list.selected <= list.bottom) {
            give_occupation(state, list.selected, button.occupation);
            redraw_selected_roster_row(context, list);
        }
    }
    return RosterPass::Stay;
}

void roster_screen(ScreenContext& context) {
    RosterList list;
    open_roster(context, list);
    // One key read and one mouse read a pass; the kit paces them, so an open
    // roster waits for the player without keeping the processor busy.
    for (;;) {
        const std::string key = kit_read_key();
        const KitMouse mouse = kit_mouse_status();
        const int wheel = kit_mouse_wheel();
        if (roster_pass(context, list, key, mouse, wheel) == RosterPass::Closed) return;
    }
}
