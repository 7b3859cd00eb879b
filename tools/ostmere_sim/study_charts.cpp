// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ostmere_sim/study_charts.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace {
// The script's status when matplotlib cannot be imported.
constexpr int kNoMatplotlib = 3;
}  // namespace

std::string draw_study_charts(const std::string& python, const std::string& script, const std::string& folder) {
    std::vector<std::string> words{python, script, folder};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, python.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return python + " is not installed (Debian: apt-get install python3-matplotlib)";
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return python + " did not finish";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoMatplotlib) {
        return "matplotlib is not installed (Debian: apt-get install python3-matplotlib)";
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        return python + " is not installed (Debian: apt-get install python3-matplotlib)";
    }
    return "the chart script " + script + " failed";
}
