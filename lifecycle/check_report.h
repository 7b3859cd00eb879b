// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a program that cannot start or cannot run on this machine tells the
// player so, in a way somebody sees whether it was started from a terminal
// or from a desktop launcher (or by a double-click on Windows, with no
// console at all). The game and the help viewer end this way when their
// data pack, their island map or their game folder cannot be used, and when
// their machine falls short.

#include <span>
#include <string>
#include <string_view>

// The game prints its lines in bright white, the viewer in light grey.
inline constexpr int kCheckTextBrightWhite = 15;
inline constexpr int kCheckTextLightGrey = 7;

// Where lines the program has already put out are seen.
enum class FailureSeen {
    AtTerminal,    // input is a terminal: somebody reads the text there
    InMessageBox,  // started from a launcher: a message box showed them
    NowhereYet,    // neither: no box could be shown (no display)
};

// Input is a terminal: nothing more. Otherwise nobody reads the program's
// text, and the lines go into a message box titled `title` on the desktop;
// this returns once the player has closed it. The end signals are let
// through first: the program ends afterwards, and a box nobody closes must
// not keep it from ending.
FailureSeen show_away_from_a_terminal(std::string_view title, std::span<const std::string> lines);

// The lines on the text console, and away from a terminal in a message box
// titled `title` too, or on standard error when no box can be shown. Never
// waits for a key. True when input is a terminal.
bool report_where_seen(std::string_view title, std::span<const std::string> lines);

// Leaves graphics and prints the lines on the text console in the colour on
// black (report_where_seen), then at a terminal waits for a key there. The
// caller ends the program afterwards.
void report_check_failure(std::string_view title, std::span<const std::string> lines,
                          int colour = kCheckTextBrightWhite);

// The game folder cannot be used (`why`, as settle_in_game_folder says it):
// "program: why" on standard error, as a program says what keeps it from
// starting before it has a window, and away from a terminal in a message box
// titled `title` too. Returns 1, the exit status to end with.
int report_unusable_game_folder(std::string_view program, std::string_view title, const std::string& why);

// The line that names the real cause when no display could be opened at all
// ("" when a display was found): the check's own messages blame the video card.
std::string no_display_line();
