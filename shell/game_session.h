// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game as a program to record or replay: its run, its shut-down after a
// stopped replay, how it ended and its colony's hash. The desktop program and
// the browser build's replayer say the same.

#include "lifecycle/session/session.h"
#include "shell/game.h"

SessionProgram game_session_program(Game& game);
