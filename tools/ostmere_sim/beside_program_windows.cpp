// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's own folder on Windows: the program file's, as the system
// names it (in UTF-16, so that any letter of the folder's name survives).
#include <string>

#include "files/wide_path.h"
#include "tools/ostmere_sim/beside_program.h"

std::string beside_program(const std::string& name) { return program_folder() + name; }
