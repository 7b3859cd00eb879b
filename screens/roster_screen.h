// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The roster screen's pieces, for the screen itself and for whoever needs to
// drive it one pass at a time: the window, the opening, and one pass of the
// input loop on one key and one mouse sample. roster_screen (screens.h) is
// the opening followed by passes until Close or Escape.

#include <string_view>

#include "kit/kit.h"
#include "screens/roster_list.h"
#include "screens/screen_context.h"

// The window picture put on the shown page block by block, the map showing
// through its transparent colour. Hides the pointer meanwhile.
void draw_roster_window(DrawContext& context);

// The window and the list at its first woman.
void open_roster(ScreenContext& context, RosterList& list);

enum class RosterPass { Stay, Closed };

// Tests the controls in their order against the key read in this pass ("" for
// none), the mouse sample and the wheel's notches (positive up). Closed: the
// whole picture has been restored.
RosterPass roster_pass(ScreenContext& context, RosterList& list, std::string_view key, const KitMouse& mouse,
                       int wheel = 0);
