// SPDX-License-Identifier: GPL-3.0-or-later
// The active page (where drawing goes) and the visible page (what is shown).
#include "kit/kit_state.h"

namespace {

// Selects the drawing page and the shown page independently, as indexes into the one video array;
// a page number out of range leaves the state alone.
bool valid_page(int page) { return page >= 0 && page < kPageCount; }

}  // namespace

void kit_set_active_page(int page) {
    if (valid_page(page)) kit_detail::kit_state().active_page = page;
}

int kit_active_page() { return kit_detail::kit_state().active_page; }

void kit_set_visible_page(int x, int y, int page) {
    if (!valid_page(page)) return;
    kit_detail::KitState& s = kit_detail::kit_state();
    // Compared before the new values are stored, so repeating the same call does not make the next
    // poll present a frame.
    if (s.visible_page != page || s.display_x != x || s.display_y != y) s.pacing.shown_changed = true;
    s.visible_page = page;
    s.display_x = x;
    s.display_y = y;
}

int kit_visible_page() { return kit_detail::kit_state().visible_page; }

const std::uint8_t* kit_page_pixels(int page) {
    if (!valid_page(page)) return nullptr;
    return kit_detail::kit_state().page(page);
}
