// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status screen's picture: the panel with its faces and every text, drawn
// once when it opens, and the two settings changed and drawn again in place.

#include "colony/colony_state.h"
#include "present/draw_context.h"

// Draws on page Shown (left active); does not hide the pointer.
void draw_status_panel(DrawContext& draw, const ColonyState& state);

// Speed one step up (+1) or down (-1) within 1..60, its value drawn again.
void step_speed(DrawContext& draw, ColonyState& state, int step);
// Birth rate 0.1 up or down in single precision within 0.0..1.0, drawn again.
void step_birth_rate(DrawContext& draw, ColonyState& state, float step);
