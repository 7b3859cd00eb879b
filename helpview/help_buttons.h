// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The viewer's buttons and frames: storing a button, the bevelled frame in
// its raised and sunken looks, the label with its drop shadow, the raised and
// sunken buttons, and polling the mouse and the keyboard against them.
// Everything draws on page 0 and leaves it active; every routine that draws
// hides the pointer while it draws and shows it when done.

#include <string>
#include <string_view>

#include "helpview/viewer_state.h"

// The text without leading and trailing blanks (code 32 only; code 0 stays).
std::string_view trim_text(std::string_view text);
// A button's label and hot key as they count: without their padding blanks.
std::string_view button_label(const HelpButton& button);
std::string_view button_hot_key(const HelpButton& button);

// Stores the button (label and hot key padded with blanks, cut to their
// lengths). Draws nothing. An index outside 1..65 is ignored.
void define_button(ViewerState& viewer, int index, int x, int y, int width, int height, std::string_view label,
                   std::string_view hot_key);

// Forgets a button: it is no longer drawn or chosen.
void remove_button(ViewerState& viewer, int index);

// A raised frame 4 pixels thick around x..x+width, y..y+height; the inside
// is not touched.
void draw_bevel_frame(int x, int y, int width, int height);

// The same frame in its sunken colours, drawn without touching the pointer.
void draw_sunken_frame(int x, int y, int width, int height);

// The text with its top left at (x, y) over a shadow 2 pixels right and 2
// down; the pixels between the letters stay. Rendered on page 1 first. A
// colour of 255 draws nothing. Texts longer than 79 characters are cut.
void draw_shadowed_label(std::string_view text, int x, int y, int colour, int shadow_colour);

// Every stored button from first to last, raised, with its label.
void draw_buttons(ViewerState& viewer, int first, int last);

// One button sunken: its interior restored from the clean page, the sunken
// frame, the label moved 2 pixels right and down without its shadow.
void draw_button_pressed(ViewerState& viewer, int index);

// One reading of mouse and keyboard against the buttons first..last: "##"
// and the chosen button's number, or the key that chose nothing (unchanged,
// nothing drawn, no pause), or "" when nothing happened. A chosen button is
// shown sunken and raised again; after a key comes a tenth of a second's
// pause and the waiting keys are dropped; after a click, a wait of at most a
// tenth of a second for the release.
// The mouse sample it read is kept in viewer.last_mouse.
std::string poll_buttons(ViewerState& viewer, int first, int last);

// Reads the mouse until no button is down or a tenth of a second has passed.
void wait_for_release();
