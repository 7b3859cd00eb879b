// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wait that ends the small panels (the year's report, the advice, the
// map inspection): any key, or the left button alone on the panel's OK face.

#include "present/draw_context.h"

// The OK face is 80x28 at (ok_x, ok_y); its click area is one pixel wider
// (x ok_x..ok_x + 80, y ok_y..ok_y + 27). Reads the keyboard once and the
// mouse once a pass; a click on OK plays the press animation before it ends.
// Other clicks, the right button among them, are ignored.
void wait_for_ok_or_key(DrawContext& context, int ok_x, int ok_y);
