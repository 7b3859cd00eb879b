// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/roster_list.h"

#include <algorithm>

#include "kit/kit.h"
#include "present/screen_page.h"
#include "present/text.h"
#include "screens/roster_table.h"

namespace {

using namespace roster;

// Woman i's texts in the colour; drawn over the same texts in another colour
// they simply change its colour, so the strip is not cleared first.
void draw_row(ScreenContext& context, const RosterList& list, int i, int colour) {
    // Slot numbers start at 1, so i indexes `women` directly and slot 0 is never listed.
    const Woman& woman = context.state.women[static_cast<std::size_t>(i)];
    DrawContext& draw = context.draw;
    draw.label_colour = static_cast<std::int16_t>(colour);
    // The row follows from list.top, so top must be current before a row is drawn: with top 5,
    // woman 7 lands at 134 + 12 * 2 = 158.
    const int y = kFirstRowTextY + kRowHeight * (i - list.top);
    draw_label(draw, woman.name_text(), kNameX, y);
    const auto occupation = static_cast<std::size_t>(woman.occupation);
    // An occupation outside the name table leaves its column blank; a negative one turns huge in
    // the cast and fails the same test.
    if (occupation < kOccupationNames.size()) draw_label(draw, kOccupationNames[occupation], kOccupationX, y);
    for (int k = 1; k <= static_cast<int>(kSkillX.size()); ++k) {
        draw_label(draw, format_number(woman.skill(k)), kSkillX[static_cast<std::size_t>(k - 1)], y);
    }
}

}  // namespace

void reset_roster_list(ScreenContext& context, RosterList& list) {
    list.top = 1;
    // With no women bottom becomes 0, below top, so the loop draws nothing and selected > bottom
    // marks the list as empty.
    list.bottom = static_cast<std::int16_t>(std::min<int>(kVisibleRows, context.state.women_count));
    list.selected = 1;
    kit_mouse_hide();
    set_active_page(ScreenPage::Shown);
    // Sorting may put other women in these rows, and drawing over old texts would leave both
    // visible.
    kit_fill_box(kModeSet, kListColour, kListArea.x1, kListArea.y1, kListArea.x2, kListArea.y2);
    for (int i = list.top; i <= list.bottom; ++i) {
        draw_row(context, list, i, i == list.selected ? kSelectedColour : kRowColour);
    }
    kit_mouse_show();
}

void move_roster_selection_up(ScreenContext& context, RosterList& list) {
    set_active_page(ScreenPage::Shown);
    if (list.selected > list.top) {
        kit_mouse_hide();
        draw_row(context, list, list.selected, kRowColour);
        --list.selected;
        draw_row(context, list, list.selected, kSelectedColour);
        kit_mouse_show();
    } else if (list.top > 1) {
        kit_mouse_hide();
        // The highlight comes off before top changes and the pixels move: afterwards draw_row
        // would compute another y, and the scroll would carry the highlighted text along.
        draw_row(context, list, list.selected, kRowColour);
        --list.top;
        --list.bottom;
        list.selected = list.top;
        kit_scroll_down(kListArea.x1, kListArea.y1, kListArea.x2, kListArea.y2, kRowHeight, kListColour);
        draw_row(context, list, list.selected, kSelectedColour);
        kit_mouse_show();
    }
}

void move_roster_selection_down(ScreenContext& context, RosterList& list) {
    set_active_page(ScreenPage::Shown);
    if (list.selected < list.bottom) {
        kit_mouse_hide();
        draw_row(context, list, list.selected, kRowColour);
        ++list.selected;
        draw_row(context, list, list.selected, kSelectedColour);
        kit_mouse_show();
    } else if (context.state.women_count > list.bottom) {
        kit_mouse_hide();
        draw_row(context, list, list.selected, kRowColour);
        // With 20 women and the bar on 16, the window becomes 2..17 and woman 17 is drawn on the
        // last row, at y 314.
        ++list.top;
        ++list.bottom;
        list.selected = list.bottom;
        kit_scroll_up(kListArea.x1, kListArea.y1, kListArea.x2, kListArea.y2, kRowHeight, kListColour);
        draw_row(context, list, list.selected, kSelectedColour);
        kit_mouse_show();
    }
}

void redraw_selected_roster_row(ScreenContext& context, const RosterList& list) {
    kit_mouse_hide();
    set_active_page(ScreenPage::Shown);
    const int top = kFirstStripTop + kRowHeight * (list.selected - list.top);
    // The new occupation's text differs from the old, so recolouring is not enough. The box's end
    // is inclusive, hence the - 1.
    kit_fill_box(kModeSet, kListColour, kStripLeft, top, kStripRight, top + kStripHeight - 1);
    draw_row(context, list, list.selected, kSelectedColour);
    kit_mouse_show();
}

void show_roster_rows(ScreenContext& context, RosterList& list, int top, int selected) {
    const int count = context.state.women_count;
    // An empty list would give the second clamp a lower bound of 1 above an upper bound of 0,
    // which std::clamp does not allow.
    if (count <= 0) return;
    // The last page stays full: 40 women allow top up to 25, while 10 women allow only 1.
    top = std::clamp(top, 1, std::max(1, count - kVisibleRows + 1));
    const int bottom = std::min(top + kVisibleRows - 1, count);
    // Clamped after top, since its bounds depend on the final window.
    selected = std::clamp(selected, top, bottom);
    if (top == list.top && selected == list.selected) return;
    set_active_page(ScreenPage::Shown);
    kit_mouse_hide();
    // The same first row means the same women on the same rows, so two recolourings suffice.
    if (top == list.top) {
        draw_row(context, list, list.selected, kRowColour);
        list.selected = static_cast<std::int16_t>(selected);
        draw_row(context, list, list.selected, kSelectedColour);
    } else {
        list.top = static_cast<std::int16_t>(top);
        list.bottom = static_cast<std::int16_t>(bottom);
        list.selected = static_cast<std::int16_t>(selected);
        kit_fill_box(kModeSet, kListColour, kListArea.x1, kListArea.y1, kListArea.x2, kListArea.y2);
        for (int i = list.top; i <= list.bottom; ++i) {
            draw_row(context, list, i, i == list.selected ? kSelectedColour : kRowColour);
        }
    }
    kit_mouse_show();
}

// With 40 women, top 1 and bar 5, a page down gives 17 and 21; the next asks for 33 and 37, and
// top is held at 25.
void page_roster(ScreenContext& context, RosterList& list, int pages) {
    const int rows = kVisibleRows * pages;
    show_roster_rows(context, list, list.top + rows, list.selected + rows);
}

void bar_first_woman(ScreenContext& context, RosterList& list) { show_roster_rows(context, list, 1, 1); }

void bar_last_woman(ScreenContext& context, RosterList& list) {
    const int count = context.state.women_count;
    // A list shorter than a page asks for a top below 1, which show_roster_rows raises to 1.
    show_roster_rows(context, list, count - kVisibleRows + 1, count);
}

void bar_woman_at(ScreenContext& context, RosterList& list, int y) {
    // Division truncates toward zero, so a point just above the first strip would otherwise count
    // as the first row.
    if (y < kFirstStripTop) return;
    const int woman = list.top + (y - kFirstStripTop) / kRowHeight;
    // Covers the blank rows under a short list, and every row when bottom is 0.
    if (woman > list.bottom) return;
    show_roster_rows(context, list, list.top, woman);
}
