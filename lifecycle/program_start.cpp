// SPDX-License-Identifier: GPL-3.0-or-later
// On Linux the terminal is the program's from the start.
#include "lifecycle/program_start.h"

void attach_to_starting_console() {}
