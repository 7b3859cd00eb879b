// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status screen's Save and Load buttons: the one saved game, OSTMERE.SAV
// in the game's folder.

#include "screens/screen_context.h"

// Writes the colony; when it cannot (a read-only folder, a full disk) the
// error tone sounds and the earlier save stays as it was.
void save_colony(ScreenContext& context);

// Replaces the colony with the saved one and builds the whole picture again
// (both pages, every object, the week label, the wanderers anew). With no
// usable save the error tone sounds and nothing changes. The week clock goes
// on as it was.
void load_colony(ScreenContext& context);
