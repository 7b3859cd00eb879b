// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report at the end of a year, shown in a panel over the map: the year's
// deaths and births, or the end of the game when no woman is left or the
// colony has reached 500.

#include <array>
#include <cstdint>
#include <string>

#include "colony/colony_state.h"
#include "present/draw_context.h"

struct YearPanelLine {
    std::string text;
    int column = 0;
    int colour = 0;
};

// Rows 13, 14 and 15 of the panel, chosen by the population after the new
// year's births and deaths.
std::array<YearPanelLine, 3> year_panel_lines(int women_count, int year, int births, int deaths);

// Draw the panel, wait for any key or a left click on its OK button, then
// restore the whole screen and redraw the map objects.
void show_year_panel(DrawContext& context, const ColonyState& state, int births, int deaths);
