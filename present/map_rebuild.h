// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole picture built again for another colony (a loaded game): the
// island picture on the shown page and the clean background, every object of
// the new colony on the shown page, the week label, and the wanderers
// starting anew, so nothing of the old colony remains on either page.

#include "colony/colony_state.h"
#include "present/draw_context.h"
#include "present/map_life.h"

inline constexpr const char* kIslandPicture = "SCREEN.PCX";

// Hides the pointer meanwhile; leaves page Shown active.
void rebuild_map_picture(DrawContext& context, const ColonyState& state, MapLife& life);
