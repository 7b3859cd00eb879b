// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modal player screens the main loop opens. Each runs its own input
// loop and restores the whole screen from the clean background before it
// returns.

#include <cstdint>

#include "screens/screen_context.h"

void construction_screen(ScreenContext& context);
void roster_screen(ScreenContext& context);
void status_screen(ScreenContext& context);
void advice_screen(ScreenContext& context);
// The panel saying what stands on a map tile (column 1..32, row 1..24).
void inspect_map_tile(ScreenContext& context, std::int16_t column, std::int16_t row);
// The same panel announcing the colony's first birth.
void announce_first_birth(ScreenContext& context);
