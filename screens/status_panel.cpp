// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/status_panel.h"

#include <string>

#include "kit/kit.h"
#include "present/panels.h"
#include "present/screen_page.h"
#include "present/text.h"
#include "screens/status_averages.h"
#include "screens/status_layout.h"

using namespace status_layout;

namespace {

// Puts the colony's figures on the status panel, either all at once when the screen opens or one
// setting at a time after a change. Each text goes through one helper that takes its tile and
// colour from the layout tables. The value drawers for speed and birth rate serve both the full
// drawing and the redraws, so a changed value lands exactly where the first one stood. The redraws
// select no page themselves and follow the full drawing, which does.
void draw_at(DrawContext& draw, std::string_view text, const TilePlace& place) {
    draw_text_at_tile(draw, text, place.column, place.row, place.colour);
}

void draw_speed(DrawContext& draw, const ColonyState& state) {
    draw_at(draw, format_number(state.speed), kSpeedValuePlace);
}

void draw_birth_rate(DrawContext& draw, const ColonyState& state) {
    // A rate of 0.25 becomes 25 here and is shown with the percent sign after it.
    const auto percent = static_cast<std::int32_t>(birth_rate_percent(state.birth_rate));
    draw_at(draw, format_number(percent) + std::string(kPercent), kBirthRateValuePlace);
}

void draw_texts(DrawContext& draw, const ColonyState& state) {
    for (const StockLine& line : kStockLines) {
        // The table stores a pointer to a ColonyState member, so this reads that stock from the
        // colony passed in; another stock needs a table row, not more code here.
        draw_at(draw, std::string(line.label) + format_number(state.*line.stock), line.place);
    }
    draw_at(draw, kSpeedLabel, kSpeedLabelPlace);
    draw_speed(draw, state);
    draw_at(draw, kBirthRateLabel, kBirthRateLabelPlace);
    draw_birth_rate(draw, state);

    draw_at(draw,
            std::string(kDateWeek) + format_number(state.week) + std::string(kDateYear) + format_number(state.year),
            kDatePlace);
    draw_at(draw, std::string(kPopulationLabel) + format_number(state.women_count), kPopulationPlace);
    // Worked out once, since the next three lines all draw from the same result.
    const StatusAverages averages = status_averages(state);
    draw_at(draw, std::string(kHealthLabel) + format_number(static_cast<std::int32_t>(averages.health)), kHealthPlace);
    draw_at(draw, std::string(kSkillLabel) + format_number(static_cast<std::int32_t>(averages.skill)), kSkillPlace);
    draw_at(draw,
            std::string(kEfficiencyLabel) + format_number(static_cast<std::int32_t>(averages.efficiency)) +
                std::string(kPercent),
            kEfficiencyPlace);
}

}  // namespace

void draw_status_panel(DrawContext& draw, const ColonyState& state) {
    set_active_page(ScreenPage::Shown);
    // The panel has to come first: the faces and texts lie inside its rectangle and would be
    // covered by it.
    draw_bevel_panel(draw, kPanel.x1, kPanel.y1, kPanel.x2, kPanel.y2);
    for (const FacePlace& place : kSettingFaces) put_sheet_face(draw, place.face, place.x, place.y);
    put_ok_button(draw, kOkX, kOkY);
    for (const FacePlace& place : kGameFileFaces) put_sheet_face(draw, place.face, place.x, place.y);
    draw_texts(draw, state);
}

namespace {
void wipe(const Box& area) { kit_fill_box(kModeSet, panel_colour::kFace, area.x1, area.y1, area.x2, area.y2); }
}  // namespace

void redraw_speed(DrawContext& draw, const ColonyState& state) {
    wipe(kSpeedValueArea);
    draw_speed(draw, state);
}

void redraw_birth_rate(DrawContext& draw, const ColonyState& state) {
    // A value can get shorter, as from 100 to 95, and the new text then need not cover all of the
    // old one.
    wipe(kBirthRateValueArea);
    draw_birth_rate(draw, state);
}
