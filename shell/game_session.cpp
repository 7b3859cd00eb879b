// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/game_session.h"

#include <string>

#include "colony/colony_hash.h"
#include "shell/game_run.h"

namespace {

// Goes by the women count alone: zero or fewer is death, the winning number or more a win,
// anything between a player who left.
std::string how_it_ended(const ColonyState& state) {
    if (state.women_count <= 0) return "the colony died out";
    if (state.women_count >= kWinningPopulation)
        return "the colony reached " + std::to_string(kWinningPopulation) + " women";
    return "the player left";
}

}  // namespace

// The callbacks hold game by reference, so it must outlive the returned program; ending and hash
// are read when called.
SessionProgram game_session_program(Game& game) {
    return SessionProgram{
        "ostmere",
        [&game] { return run_game(game); },
        [] { shut_down(); },
        [&game] { return how_it_ended(game.state); },
        [&game] { return "colony hash " + colony_hash_text(game.state); },
    };
}
