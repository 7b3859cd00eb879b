// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the game's text files (the island map and the saved game): one item
// a line; a text item has its leading blanks skipped and ends at a comma or at
// the end of the line.

#include <string>
#include <string_view>
#include <vector>

std::string read_text_item(std::string_view line);

// The lines of a file's text (ended by CR LF, LF or CR; a last line without
// an end counts).
std::vector<std::string> split_lines(std::string_view text);
