// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The construction menu: the panel with the eight kinds, their icons, names
// and prices (green when they can be paid), the frame around the chosen one,
// and one pass of its input loop.

#include <string_view>

#include "kit/kit.h"
#include "screens/screen_context.h"

struct ConstructionMenu {
    int selected = 1;  // menu item 1..8, the kind's code
};

// The panel, its buttons and items, then the frame around item 1. Hides the
// pointer meanwhile.
void open_construction_menu(ScreenContext& context, ConstructionMenu& menu);

enum class MenuPass {
    Stay,
    Cancelled,  // the whole picture has been restored; nothing is charged
    Confirmed,  // the selected kind can be paid: on to placing it
};

// The keys that move the frame, then the mouse (OK, Cancel, a click on an
// item), then Enter and Escape, against the key read in this pass ("" for
// none) and the mouse sample read after it.
MenuPass construction_menu_pass(ScreenContext& context, ConstructionMenu& menu, std::string_view key,
                                const KitMouse& mouse);
