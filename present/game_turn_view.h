// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the weekly turn shows on the map while it runs: the week label, the
// construction stages, planted and grown trees, and the year's report.

#include "colony/turn_view.h"
#include "present/draw_context.h"

class GameTurnView : public TurnView {
public:
    explicit GameTurnView(DrawContext& context) : context_(context) {}

    // Removes the old label (tiles 2..5 of row 10) and draws the new one.
    void week_changed(const ColonyState& state) override;
    // Restores the footprint and draws the new stage on page Shown, and on the
    // clean background too once the building is complete.
    void building_advanced(const ColonyState& state, int slot) override;
    // Draws the young tree (sprite 31) on page Shown.
    void tree_planted(const ColonyState& state, int slot) override;
    // Restores the tree's tile and draws its new stage on page Shown.
    void tree_grown(const ColonyState& state, int slot) override;
    // Shows the year panel and waits for the player.
    void year_report(const ColonyState& state, int births, int deaths) override;

private:
    DrawContext& context_;
};
