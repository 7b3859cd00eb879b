// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help texts on the text panel: loading a text, drawing the page of 27
// rows with its highlighted lines and its picture, moving the page a line at
// a time, the thumb on the scroll track, and choosing a topic.

#include <string>
#include <string_view>

#include "helpview/viewer_state.h"

// Reads the file's lines (line ends CR LF or LF removed) into help_lines 1, 2,
// ... up to and including the end line, the first line that is "##END"
// without its blanks, at most 5000 lines. line_count is the number of lines
// read; text_line_count leaves out the end line. Lines after them are emptied,
// so nothing of an earlier, longer text is left. A file that cannot be read
// loads as an empty text (line_count 0).
void load_help_text(ViewerState& viewer, const std::string& file);

// Draws the 27 rows from top_line on the white text panel: "**" lines in 12,
// "&&" lines as "(See picture)" in 12 with the first picture of the page on
// the picture panel, other lines in 0, each cut to 44 characters. Rows past
// the text stay empty. Leaves the pointer shown.
void show_help_page(ViewerState& viewer);

// True when the picture line's file name names a file of the current folder
// (no folder part, no "..").
bool is_plain_picture_name(std::string_view name);

// Puts the picture at the top left of the picture panel when the file decodes
// whole; a missing or damaged picture leaves the panel as it was.
void show_help_picture(ViewerState& viewer, const std::string& name);

// The scroll track and the thumb for the page's place in the text; with no
// text loaded there is no thumb.
void place_thumb(ViewerState& viewer);

enum class ScrollDirection { Up, Down };

// Redraws the arrow of the scroll button, then moves the page one line when
// it can: down while the last row is not yet the last line of the text, up
// while the first row is not line 1.
void scroll_help(ViewerState& viewer, ScrollDirection direction);

// Added for long texts: the page moved by some lines (negative up), kept
// between the first line and the last full page, redrawn only when it moved;
// the start and the end of the text.
void move_help_lines(ViewerState& viewer, int lines);
void show_help_start(ViewerState& viewer);
void show_help_end(ViewerState& viewer);

// Shows a topic from its first line: picture panel cleared, the topic buttons
// raised and the chosen one sunken, its text loaded, the page and the thumb.
void open_topic(ViewerState& viewer, int button, const std::string& file);
