// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a program that cannot run on this machine tells the player so, in a
// way somebody sees whether it was started from a terminal or from a
// desktop launcher. The game's hardware check and the help viewer's check
// both end this way.

#include <span>
#include <string>
#include <string_view>

// The game prints its lines in bright white, the viewer in light grey.
inline constexpr int kCheckTextBrightWhite = 15;
inline constexpr int kCheckTextLightGrey = 7;

// Leaves graphics and prints the lines on the text console in the colour on
// black, then:
// - input is a terminal: waits for a key there;
// - otherwise the same lines go into a message box titled `title` on the
//   desktop, and this returns once the player has closed it;
// - no box can be shown (no display): the lines go to standard error too.
// The caller ends the program afterwards.
void report_check_failure(std::string_view title, std::span<const std::string> lines,
                          int colour = kCheckTextBrightWhite);

// The line that names the real cause when no display could be opened at all
// ("" when a display was found): the check's own messages blame the video card.
std::string no_display_line();
