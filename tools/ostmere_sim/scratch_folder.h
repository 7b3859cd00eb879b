// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A new folder of a fresh name under the temporary folder, for this user
// alone, for the simulator's passing files (the charts being drawn).

#include <string>

// Its path, or empty when none can be made.
std::string make_scratch_folder(const std::string& prefix);
