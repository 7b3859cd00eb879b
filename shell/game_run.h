// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game program from start-up to shut-down, on whatever backend the kit
// was given. Returns the process exit status.

#include "shell/game.h"

// The start-up sequence; returns 0 when the game is ready to run, otherwise
// the exit status of a program that has already said why it cannot start.
int start_game(Game& game);

// One pass of the main loop. Returns false when the loop is to end (Escape
// or the quit button); sets end_status when the game ended inside the weekly
// turn (won or lost), after which nothing else may be done.
struct PassOutcome {
    bool keep_running = true;
    bool game_over = false;
    int exit_status = 0;
};
PassOutcome main_loop_pass(Game& game);

// Leaves graphics and deletes the working files; the exit status to end with.
int shut_down();

// Start-up, the loop until its end, shut-down.
int run_game(Game& game);
