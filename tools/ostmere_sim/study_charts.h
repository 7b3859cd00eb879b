// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing the study's charts with tools/study_charts.py, which needs Python 3
// with matplotlib (Debian's python3-matplotlib).

#include <string>

// Runs the script with the given Python (a name looked up on the PATH, or a
// path) on the study's folder. Empty when the charts were drawn,
// otherwise why not, ready for one line naming what is missing.
std::string draw_study_charts(const std::string& python, const std::string& script, const std::string& folder);
