// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The study's progress bar on standard error (only when it is a terminal):
// runs done, colonies alive among them, and the time left.

#include <stop_token>

#include "tools/ostmere_sim/study_runs.h"

// Redraws the bar a few times a second until stopped, then once more and ends the line.
void show_progress(std::stop_token stop, const StudyProgress& progress, int runs);
