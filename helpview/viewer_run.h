// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help viewer from start-up to shut-down, on whatever backend the kit was
// given.

#include "helpview/viewer_state.h"

// The start-up in its order: the data pack unpacked, the machine checked, the
// cursor and the font, the arrow pictures, the background on pages 0 and 2,
// the frames and fills, the empty page, the buttons and their arrows. Returns
// 0 when the viewer is ready, otherwise the exit status of a program that has
// already said why it cannot start.
int start_viewer(ViewerState& viewer);

// One pass of the main loop: one poll of the buttons and what the choice does.
// False when Quit (or Escape) was chosen.
bool viewer_loop_pass(ViewerState& viewer);

// Back to text mode and the working files deleted; the exit status to end with.
int shut_down_viewer();

// Start-up, the loop until Quit, shut-down. Closing the window ends the same
// way as Quit.
int run_viewer(ViewerState& viewer);
