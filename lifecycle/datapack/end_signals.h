// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The signals that end a program from outside. SIGTERM and SIGINT already end
// the game and the viewer the orderly way once the window layer is up (it
// turns them into a quit: text mode, working files deleted, nothing saved);
// SIGHUP (the terminal was closed) and SIGQUIT would end them on the spot and
// leave the 25 working files behind.

// The first thing main does: all four wait (blocked) until the program can
// end the orderly way, so that one arriving between the unpack and the
// window does not end it on the spot with the working files left.
void hold_end_signals();

// Once the window layer handles SIGTERM (or the start has failed and the
// program ends anyway): SIGHUP and SIGQUIT act as SIGTERM does, and the four
// are let through, a held one at once. A signal the program was started
// with ignored (nohup) stays ignored, as the window layer does.
void forward_end_signals();
