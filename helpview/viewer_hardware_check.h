// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help viewer's machine check: processor, display, video memory, the
// 640x480 mode and a mouse, with the viewer's own messages.

// Runs all five tests whatever the earlier ones found. On success the display
// is in 640x480 with 256 colours and the kit's mouse handling is started.
// Otherwise the display goes back to text mode and one line per failed test is
// printed in light grey on black, then the closing line; when someone can
// press a key (the input is a terminal) it waits for one. Returns false then,
// and the caller ends the program (the working files stay).
bool check_viewer_hardware(int minimum_video_memory_kb);
