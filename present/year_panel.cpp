// SPDX-License-Identifier: GPL-3.0-or-later
#include "present/year_panel.h"

#include "kit/kit.h"
#include "present/map_redraw.h"
#include "present/panel_wait.h"
#include "present/panels.h"
#include "present/text.h"

namespace {

// Geometry of the panel and its OK button.
inline constexpr int kPanelX1 = 180;
inline constexpr int kPanelY1 = 220;
inline constexpr int kPanelX2 = 459;
inline constexpr int kPanelY2 = 339;
// The 80-pixel face spans x 280 to 359, leaving 100 panel pixels on either side.
inline constexpr int kOkX = 280;
inline constexpr int kOkY = 300;
// Row 13 starts at y 240, so the three lines start at 240, 260 and 280, and the last one, 14
// pixels high, ends above the button at y 300.
inline constexpr int kFirstLineRow = 13;

// Colours of the report.
inline constexpr int kWhite = 15;
inline constexpr int kBlue = 9;
inline constexpr int kRed = 12;
inline constexpr int kGreen = 10;

}  // namespace

std::array<YearPanelLine, 3> year_panel_lines(int women_count, int year, int births, int deaths) {
    if (women_count <= 0) {
        // Column 11 starts at x 200. The longest line has 30 characters of 8 pixels and ends at x
        // 439, short of the right bevel.
        return {{{"!! GAME OVER !!", 11, kRed},
                 {"All of your women have died.", 11, kWhite},
                 {"There is room for improvement.", 11, kWhite}}};
    }
    if (women_count >= kWinningPopulation) {
        return {{{"Congratulations!", 11, kGreen},
                 {"You have built a flourishing", 11, kWhite},
                 {"community.  You win!", 11, kWhite}}};
    }
    return {{{"End of Year " + format_number(year) + "!", 13, kWhite},
             {"Deaths : " + format_number(deaths), 13, kBlue},
             {"Births : " + format_number(births), 13, kBlue}}};
}

void show_year_panel(DrawContext& context, const ColonyState& state, int births, int deaths) {
    kit_mouse_hide();
    // No page is selected first, so page Shown must be active on entry for the panel to be seen;
    // put_ok_button then leaves Shown active for the text lines.
    draw_bevel_panel(context, kPanelX1, kPanelY1, kPanelX2, kPanelY2);
    put_ok_button(context, kOkX, kOkY);
    const auto lines = year_panel_lines(state.women_count, state.year, births, deaths);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        draw_text_at_tile(context, lines[i].text, lines[i].column, kFirstLineRow + static_cast<int>(i),
                          lines[i].colour);
    }
    // The pointer has to be back before the wait, so that the player can aim at OK.
    kit_mouse_show();

    wait_for_ok_or_key(context, kOkX, kOkY);
    restore_screen_rect(context, state, 0, 0, kScreenWidth - 1, kScreenHeight - 1);
}
