// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulator's own data (the island map, the chart script) lies beside
// the program, in the build folder as in an install, so that no folder of
// the build is written into the program.

#include <string>

// The path of the file of this name in the program's own folder, or the
// name alone (the current folder) when that folder cannot be known.
std::string beside_program(const std::string& name);
