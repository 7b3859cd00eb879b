// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the weekly turn shows while it runs. The game's presentation draws it
// (week label, construction stages, trees, the year panel); tests and the
// simulator use a silent view. The colony itself never draws.

#include "colony/colony_state.h"

class TurnView {
public:
    virtual ~TurnView() = default;
    // The calendar advanced; the week label shows state.week.
    virtual void week_changed(const ColonyState& state) { (void)state; }
    // Building slot advanced one stage (stage 5: complete).
    virtual void building_advanced(const ColonyState& state, int slot) { (void)state, (void)slot; }
    // A Forester planted a tree into this slot.
    virtual void tree_planted(const ColonyState& state, int slot) { (void)state, (void)slot; }
    // A tree reached its next growth stage.
    virtual void tree_grown(const ColonyState& state, int slot) { (void)state, (void)slot; }
    // The new year's report; returns when the player has acknowledged it.
    virtual void year_report(const ColonyState& state, int births, int deaths) {
        (void)state, (void)births, (void)deaths;
    }
};

enum class TurnResult { Running, Lost, Won };
