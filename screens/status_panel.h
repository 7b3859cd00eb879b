// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status screen's picture: the panel with its faces and every text, drawn
// once when it opens, and the two settings drawn again in place when they change.

#include "colony/colony_state.h"
#include "present/draw_context.h"

// Draws on page Shown (left active); does not hide the pointer.
void draw_status_panel(DrawContext& draw, const ColonyState& state);

// The speed's value wiped and drawn again in place (after an order changed it).
void redraw_speed(DrawContext& draw, const ColonyState& state);
// The birth rate's value wiped and drawn again in place.
void redraw_birth_rate(DrawContext& draw, const ColonyState& state);
