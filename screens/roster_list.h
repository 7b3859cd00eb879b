// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The roster's list of women: which women the 16 rows show and which one the
// selection bar is on, and the drawing that keeps the rows in step with it.
// Moving the bar redraws at most two rows; scrolling moves the rows with the
// kit's region scroll and draws only the row that comes into view.

#include <cstdint>

#include "screens/screen_context.h"

// Slot numbers of `women`: top <= selected <= bottom <= women_count and at
// most 16 rows (bottom - top <= 15). With no woman at all bottom is 0.
struct RosterList {
    std::int16_t top = 1;
    std::int16_t bottom = 0;
    std::int16_t selected = 1;
};

// Back to the first woman, the list area cleared and every visible row drawn.
// Hides the pointer meanwhile.
void reset_roster_list(ScreenContext& context, RosterList& list);

// The bar one row up or down, scrolling by one row at the list's edge; at the
// first or last woman nothing changes. Hide the pointer meanwhile.
void move_roster_selection_up(ScreenContext& context, RosterList& list);
void move_roster_selection_down(ScreenContext& context, RosterList& list);

// The list shown from woman `top` with the bar on woman `selected`, both
// kept inside the list (at most 16 rows, the bar on one of them). The rows
// are all drawn again only when the first row changes; otherwise only the
// bar's old and new rows. Hides the pointer meanwhile.
void show_roster_rows(ScreenContext& context, RosterList& list, int top, int selected);

// A page of 16 rows up (negative) or down, the bar keeping its row where the
// list allows; the first or the last woman; the woman on the row under a
// point of the list area (nothing when no woman is listed there).
void page_roster(ScreenContext& context, RosterList& list, int pages);
void bar_first_woman(ScreenContext& context, RosterList& list);
void bar_last_woman(ScreenContext& context, RosterList& list);
void bar_woman_at(ScreenContext& context, RosterList& list, int y);

// The selected woman's row cleared and drawn again, highlighted (after her
// occupation changed). Hides the pointer meanwhile.
void redraw_selected_roster_row(ScreenContext& context, const RosterList& list);
