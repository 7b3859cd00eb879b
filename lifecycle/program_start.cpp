// SPDX-License-Identifier: GPL-3.0-or-later
// On Linux the terminal is the program's from the start, and the launcher
// (or the player) has chosen the folder it starts in.
#include "lifecycle/program_start.h"

void attach_to_starting_console() {}

std::string enter_game_folder(SessionOptions& /*typed*/) { return {}; }
