// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the browser backend asks of its page, each a small piece of JavaScript
// (page_calls.cpp). The canvas is the page's element "screen", centred on the
// element "stage"; sizes are in the page's CSS pixels.

extern "C" {

// The canvas and its 2D context exist (0: the page cannot show the picture).
int page_has_canvas();
// The picture opens: the context menu suppressed on it, the page marked as playing.
void page_open_picture();
void page_close_picture();
// The rectangle of the 640x480 RGBA pixels at `pixels` onto the page's
// picture (640x480, what a page capture reads), and from there enlarged onto
// the canvas shown.
void page_put_rect(const void* pixels, int x, int y, int width, int height);
// out[0..3]: the canvas's box on the page (left, top, width, height).
void page_canvas_box(double* out);
// out[0..3]: the stage's width and height, the screen pixels per CSS pixel,
// and 1 when the player chose exact pixels (0: fitted).
void page_stage_size(double* out);
// The canvas shown at width x height CSS pixels, its own pixels the picture
// enlarged `whole_scale` times (the browser smooths that down to the shown
// size; `exact`: it is shown as it is).
void page_size_canvas(double width, double height, int whole_scale, int exact);
// Alt+P: fitted <-> exact pixels, kept in the browser's storage.
void page_toggle_exact_pixels();
void page_toggle_fullscreen();
// The line under the picture that says fast forward is on (times > 1) or nothing (1).
void page_fast_forward(int times);
// The local clock's seconds since midnight.
double page_local_seconds();
// The browser has Web Audio (1) or not (0).
int page_can_sound();
// 16-bit mono samples at `rate`, played after what is still playing; dropped
// before the player's first click or key (browsers allow sound only then).
void page_play_samples(const short* samples, int count, int rate);
// Seconds of sound still to play.
double page_sound_queued();
// Mounts the saves folder /saves on IndexedDB and reads it in; gives the page
// Module.readSavedGame and Module.writeSavedGame for its two links, and the
// saved game's name (Module.savedGameName; "" for a program without one).
void page_mount_saves(const char* saved_game);
// Writes /saves out to IndexedDB (0) or reads it in (1), and waits for it:
// 1 when the browser did it, 0 when it failed.
int page_sync_saves(int read_in);
// Gives the page back to the browser for up to `ms` milliseconds; page_wake
// (called on the page's next input) ends it early.
void page_sleep(double ms);
void page_wake();
void page_console_line(const char* text);
void page_console_clear();
// The program has ended: the last picture dimmed, one button with `label`.
void page_ended(const char* label);
// A sentence under the picture.
void page_note(const char* text);
// Weeks played since the last Save (1) or none (0): the page asks before a
// reload or closing the tab would lose them.
void page_set_unsaved(int unsaved);
// Why a chosen file is no saved game, for the page to say.
void page_save_refused(const char* why);
// 0 while the page's own links and buttons have the keyboard's focus.
int page_keys_for_game();
}
