// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `ostmere-sim study`: many colonies played by a built-in player, written
// out as runs.csv and summary.txt and drawn as population.png and stocks.png.

// argv[0] is the word "study". Returns the program's exit status.
int run_study(int argc, char** argv);
