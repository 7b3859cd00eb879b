// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers as the save file writes and reads them. A number is written as a
// minus sign or one blank, its digits and one blank (" 5 ", "-1 "); a single
// with at most 7 significant digits, no zero before the point and no point
// when whole (" .9 ", " 1 ", " .25 "), in exponent form when the fixed form
// would need more than 7 digits (" 9.999993E-02 "). A number is read with its
// leading blanks skipped, up to the next blank, comma or the end of the line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::string format_integer(std::int64_t value);
std::string format_single(float value);

// The number of a line, or nullopt when there is none or it is outside lo..hi.
std::optional<std::int64_t> read_integer(std::string_view line, std::int64_t lo, std::int64_t hi);
// A single of a line in plain or exponent form (exponent letter E or D).
std::optional<float> read_single(std::string_view line);
