// SPDX-License-Identifier: GPL-3.0-or-later
#include "present/panels.h"

#include "kit/kit.h"
#include "present/screen_page.h"
#include "present/sprite_sheet.h"
#include "present/sprites.h"

namespace {

// Copy a face from the sheet and put it at (x, y) of the shown page.
void put_face(ImageBuffers& buffers, SheetRegion face, int x, int y, bool transparent) {
    copy_from_sheet(sheet_region(face), buffers.button_buffer);
    set_active_page(ScreenPage::Shown);
    if (transparent) {
        kit_sprite_put(kModeSet, kSpriteTransparent, x, y, buffers.button_buffer);
    } else {
        kit_block_put(kModeSet, x, y, buffers.button_buffer);
    }
}

void show_face(ImageBuffers& buffers, SheetRegion face, int x, int y) {
    kit_mouse_hide();
    put_face(buffers, face, x, y, true);
    kit_mouse_show();
}

void press_button(ImageBuffers& buffers, SheetRegion pressed, SheetRegion released, int x, int y) {
    show_face(buffers, pressed, x, y);
    // No time limit: the pressed face stays until the player lets go. The
    // kit paces repeated mouse reads, so this does not spin the processor.
    while (kit_mouse_status().buttons != 0) {}
    show_face(buffers, released, x, y);
}

}  // namespace

void draw_bevel_panel(DrawContext&, int x1, int y1, int x2, int y2) {
    kit_fill_box(kModeSet, panel_colour::kFace, x1, y1, x2, y2);
    // Edge by edge, outermost line first; the order decides the corner diagonals.
    for (int i = 0; i < kBevelWidth; ++i) {
        kit_draw_line(kModeSet, panel_colour::kTop, x1 + i, y1 + i, x2 - i, y1 + i);
    }
    for (int i = 0; i < kBevelWidth; ++i) {
        kit_draw_line(kModeSet, panel_colour::kLeft, x1 + i, y1 + i, x1 + i, y2 - i);
    }
    for (int i = 0; i < kBevelWidth; ++i) {
        kit_draw_line(kModeSet, panel_colour::kRight, x2 - i, y1 + i, x2 - i, y2 - i);
    }
    for (int i = 0; i < kBevelWidth; ++i) {
        kit_draw_line(kModeSet, panel_colour::kBottom, x1 + i, y2 - i, x2 - i, y2 - i);
    }
}

void put_sheet_face(DrawContext& context, SheetRegion face, int x, int y) {
    put_face(context.buffers, face, x, y, false);
}

void put_ok_button(DrawContext& context, int x, int y) { put_sheet_face(context, SheetRegion::OkFace, x, y); }

void put_cancel_button(DrawContext& context, int x, int y) { put_sheet_face(context, SheetRegion::CancelFace, x, y); }

void press_wide_button(DrawContext& context, int x, int y) {
    press_button(context.buffers, SheetRegion::WidePressed, SheetRegion::WideReleased, x, y);
}

void press_small_button(DrawContext& context, int x, int y) {
    press_button(context.buffers, SheetRegion::SmallPressed, SheetRegion::SmallReleased, x, y);
}
