// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "kit/kit.h"
#include "present/pointer_input.h"
#include "screens/construction_menu.h"
#include "screens/construction_placement.h"
#include "screens/screens.h"

void construction_screen(ScreenContext& context) {
    ConstructionMenu menu;
    open_construction_menu(context, menu);
    // One key and one mouse read a pass, paced by the kit: an open menu waits
    // for the player without keeping the processor busy.
    KitMouse mouse;
    for (;;) {
        const std::string key = kit_read_key();
        mouse = kit_mouse_status();
        const MenuPass outcome = construction_menu_pass(context, menu, key, mouse);
        if (outcome == MenuPass::Cancelled) return;
        if (outcome == MenuPass::Confirmed) break;
    }

    Placement placement;
    start_placement(context, placement, menu.selected, mouse);
    // Only the mouse is read from here on: keys wait for the main loop.
    PlacementPass outcome = PlacementPass::Stay;
    while ((outcome = placement_pass(context, placement, kit_mouse_status())) == PlacementPass::Stay) {}
    // The right button that gave the placement up may still be held: the
    // main loop would take it for a right click on the map and open the
    // inspection as well. It is let go first.
    if (outcome == PlacementPass::Abandoned) {
        while ((kit_mouse_status().buttons & kRightButtonOnly) != 0) {}
    }
}
