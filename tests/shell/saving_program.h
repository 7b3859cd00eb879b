// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program that saves a new colony in its folder and ends: enough for a
// recording and a replay that leaves a saved game, with no window.

#include <string>

#include "colony/colony_state.h"
#include "colony/saved_game.h"
#include "lifecycle/session/session.h"

inline SessionProgram saving_program() {
    return SessionProgram{
        "ostmere",
        [] { return save_game(ColonyState{}, "OSTMERE.SAV") ? 0 : 1; },
        [] {},
        [] { return std::string("it saved"); },
        [] { return std::string(); },
        false,
    };
}
