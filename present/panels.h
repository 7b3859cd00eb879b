// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bevelled panels, the OK and Cancel faces, and the press-and-release
// animation of the wide (80x28) and small (29x29) buttons.

#include "present/draw_context.h"
#include "present/sprite_sheet.h"

// Panel colours: the face and the four bevelled edges.
namespace panel_colour {
inline constexpr int kFace = 87;
inline constexpr int kTop = 89;
inline constexpr int kLeft = 88;
inline constexpr int kRight = 65;
inline constexpr int kBottom = 64;
}  // namespace panel_colour

inline constexpr int kBevelWidth = 4;

// Fill (x1, y1)-(x2, y2) with the face colour and draw a four-pixel bevel
// inside its edges, on the active page. Later edges cover earlier ones on the
// corner diagonals (left over top, right over top, bottom over both sides).
void draw_bevel_panel(DrawContext& context, int x1, int y1, int x2, int y2);

// Copy the OK or Cancel face to (x, y) of page Shown, every pixel included.
// They do not hide the pointer. Page Shown is left active.
void put_ok_button(DrawContext& context, int x, int y);
void put_cancel_button(DrawContext& context, int x, int y);

// Copy a face of the sheet to (x, y) of page Shown with a plain block copy
// (every pixel included). Does not hide the pointer. Page Shown is left active.
void put_sheet_face(DrawContext& context, SheetRegion face, int x, int y);

// Show the pressed face of the button at (x, y) of page Shown, wait until
// every mouse button is up, show the released face. Both faces keep the
// page's pixels under their colour-15 pixels. Page Shown is left active.
void press_wide_button(DrawContext& context, int x, int y);
void press_small_button(DrawContext& context, int x, int y);
