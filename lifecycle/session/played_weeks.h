// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How many weeks a recorded or replayed session played, in words: "1 week", "52 weeks".

#include <string>

inline std::string played_weeks(int weeks) { return std::to_string(weeks) + (weeks == 1 ? " week" : " weeks"); }
