// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a windowed program does before anything else, where the system asks
// for it: on Linux nothing (a terminal is there or not; the launcher starts
// the program in the player's game folder), on Windows what the launcher
// would do there.

#include <string>

#include "lifecycle/session/session.h"

// On Windows a windowed program starts without a console: one started from
// a console writes its text (--help, --version, errors) to that one.
void attach_to_starting_console();

// Moves into the game folder, made when missing, with the data pack put
// there from beside the program when it holds none or another one. On
// Windows: %LOCALAPPDATA%\Ostmere; the files named on the command line are
// first made absolute, so that they still name what the player typed from
// where she typed it. Empty on success, otherwise why not, as a sentence;
// on Linux always empty and the current folder stays.
std::string enter_game_folder(SessionOptions& typed);
