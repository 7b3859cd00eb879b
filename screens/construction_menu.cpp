// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/construction_menu.h"

#include "present/map_redraw.h"
#include "present/panels.h"
#include "present/pointer_input.h"
#include "present/screen_page.h"
#include "present/sprites.h"
#include "present/text.h"
#include "screens/construction_table.h"

namespace {

using namespace construction;

// Hides and shows the pointer itself, so callers use it while the pointer is visible. Erasing is
// the same outline in another colour; the pixels under the frame are not saved.
void outline_item(int item, int colour) {
    const ClickArea frame = frame_area(kind_entry(item));
    kit_mouse_hide();
    set_active_page(ScreenPage::Shown);
    kit_draw_rect(kModeSet, colour, frame.x1, frame.y1, frame.x2, frame.y2);
    kit_mouse_show();
}

void draw_frame(int item) { outline_item(item, kFrameColour); }
void erase_frame(int item) { outline_item(item, kFrameEraseColour); }

void draw_item(DrawContext& draw, const ColonyState& state, const KindEntry& entry) {
    draw_sprite_at_tile(draw, entry.icon_tile.column, entry.icon_tile.row, entry.icon_sprite, ScreenPage::Shown);
    const Tile name = name_tile(entry);
    draw_text_at_tile(draw, entry.name_text, name.column, name.row, kNameColour);
    // One test colours both prices, so they change together and do not tell which material is
    // short.
    const int price_colour = affordable(entry, state) ? kAffordableColour : kUnaffordableColour;
    const Tile rocks = rocks_tile(entry);
    draw_text_at_tile(draw, entry.rocks_text, rocks.column, rocks.row, price_colour);
    const Tile wood = wood_tile(entry);
    draw_text_at_tile(draw, entry.wood_text, wood.column, wood.row, price_colour);
}

// The selection after a moving key; the same item when the key does not move it.
int moved_selection(int selected, std::string_view key) {
    // Next and previous run through both columns and wrap at the ends: from item 8 to 1, and from
    // 1 back to 8.
    if (key == kNextKey) return selected == kKindCount ? 1 : selected + 1;
    if (key == kPreviousKey) return selected == 1 ? kKindCount : selected - 1;
    // Items are numbered down the left column first, so adding the column height lands on the same
    // row of the right column. This stays in range as long as the right column is full.
    if (key == kRightKey && selected <= kColumnHeight) return selected + kColumnHeight;
    if (key == kLeftKey && selected > kColumnHeight) return selected - kColumnHeight;
    return selected;
}

}  // namespace

void open_construction_menu(ScreenContext& context, ConstructionMenu& menu) {
    DrawContext& draw = context.draw;
    kit_mouse_hide();
    set_active_page(ScreenPage::Shown);
    draw_bevel_panel(draw, kPanel.x1, kPanel.y1, kPanel.x2, kPanel.y2);
    put_ok_button(draw, kOkX, kOkY);
    put_cancel_button(draw, kCancelX, kCancelY);
    for (const KindEntry& entry : kKinds) draw_item(draw, context.state, entry);
    kit_mouse_show();
    menu.selected = 1;
    // The frame comes last because the panel fill would cover it.
    draw_frame(menu.selected);
}

MenuPass construction_menu_pass(ScreenContext& context, ConstructionMenu& menu, std::string_view key,
                                const KitMouse& mouse) {
    DrawContext& draw = context.draw;
    // Right from the right column and Left from the left one do nothing at all.
    const int moved = moved_selection(menu.selected, key);
    // With no key, or one that does not move the frame, nothing is redrawn.
    if (moved != menu.selected) {
        erase_frame(menu.selected);
        menu.selected = moved;
        draw_frame(menu.selected);
    }

    // A button click is turned into its key and replaces any key read in this pass, so mouse and
    // keyboard share the code below. The press animation waits for the release, so one click is
    // not taken again by the next pass.
    if (left_click_in(mouse, kOkArea)) {
        press_wide_button(draw, kOkX, kOkY);
        key = kConfirmKey;
    } else if (left_click_in(mouse, kCancelArea)) {
        press_wide_button(draw, kCancelX, kCancelY);
        key = kCancelKey;
    }

    // Set once a frame is hit, this ends the search and also blocks a confirm key read in the same
    // pass. A cancel key still takes effect.
    bool item_clicked = false;
    for (int item = 1; item <= kKindCount && !item_clicked; ++item) {
        if (!left_click_in(mouse, frame_area(kind_entry(item)))) continue;
        // A click only chooses; OK or Enter confirms.
        erase_frame(menu.selected);
        // The kit paces the reads: waiting for the release does not spin.
        while (kit_mouse_status().buttons != 0) {}
        // The old number is needed to erase the old frame, so it is replaced only after that.
        menu.selected = item;
        draw_frame(menu.selected);
        item_clicked = true;
    }

    if (!item_clicked && key == kConfirmKey) {
        // The first sound plays on every confirmation; the second follows when the price cannot be
        // paid, and the menu then stays open. On Confirmed the menu is still on the screen, and
        // start_placement restores the picture.
        kit_play_music(kToneOctave);
        if (affordable(kind_entry(menu.selected), context.state)) {
            return MenuPass::Confirmed;
        }
        kit_play_music(kToneNote);
    }
    if (key == kCancelKey) {
        restore_screen_rect(draw, context.state, kWholeScreen.x1, kWholeScreen.y1, kWholeScreen.x2, kWholeScreen.y2);
        return MenuPass::Cancelled;
    }
    return MenuPass::Stay;
}
