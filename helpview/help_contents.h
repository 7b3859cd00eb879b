// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The viewer's own addition: a click on a contents line (a line that begins
// with the words of a later heading, such as "  Construction   ordering,
// placing") moves the page so that heading is the top line, as far as the
// end of the text allows.

#include "helpview/viewer_state.h"

// The line of the later heading ("**" and the line's first words, up to two
// blanks in a row) that line `line` names; 0 when it names none.
int contents_target(const ViewerState& viewer, int line);

// The last poll's left click, when it fell on a contents line of the page
// shown, moves the page there.
void follow_contents_click(ViewerState& viewer);
