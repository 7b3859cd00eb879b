// SPDX-License-Identifier: GPL-3.0-or-later
// The study's charts on Windows: the same script, run by a Python found on
// the PATH, when the player has one with matplotlib.
#include <process.h>

#include <vector>

#include "tools/ostmere_sim/study_charts.h"

namespace {
// The script's status when matplotlib cannot be imported.
constexpr int kNoMatplotlib = 3;

// The C library joins the words into one command line: a word with a space is quoted.
std::string quoted(const std::string& word) {
    return word.find_first_of(" \t") == std::string::npos ? word : "\"" + word + "\"";
}
}  // namespace

std::string draw_study_charts(const std::string& python, const std::string& script, const std::string& folder) {
    std::vector<std::string> words{quoted(python), quoted(script), quoted(folder)};
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    argv.push_back(nullptr);
    const intptr_t status = ::_spawnvp(_P_WAIT, python.c_str(), argv.data());
    if (status == -1) return python + " is not installed (it needs Python 3 with matplotlib)";
    if (status == 0) return "";
    if (status == kNoMatplotlib) return "matplotlib is not installed (pip install matplotlib)";
    return "the chart script " + script + " failed";
}
