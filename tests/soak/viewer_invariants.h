// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What must hold of the help viewer after every pass of its loop, whatever
// the reader did: the page's first line between line 1 and the last place
// that still fills the page, and the thumb drawn where its button is, whole
// on the scroll track, with the bare track around it and nothing of it
// outside the track's frame. Returns the first broken rule, or "".

#include <cstdint>
#include <string>
#include <vector>

#include "helpview/viewer_state.h"

// The highest first line the page may show: the last row then shows the
// last line of the text (1 while no text longer than a page is loaded).
int highest_top_line(const ViewerState& viewer);

// The picture of page 0 around the scroll track's frame (left, right and
// below it), which nothing after start-up may change.
std::vector<std::uint8_t> track_surroundings();

std::string broken_viewer_invariant(const ViewerState& viewer, const std::vector<std::uint8_t>& surroundings_at_start);
