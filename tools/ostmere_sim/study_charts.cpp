// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ostmere_sim/study_charts.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {
// The script's status when matplotlib cannot be imported.
constexpr int kNoMatplotlib = 3;
}  // namespace

std::string draw_study_charts(const std::string& python, const std::string& script, const std::string& folder) {
    std::vector<std::string> words{python, script, folder};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) return "the chart script could not be started";
    if (pid == 0) {
        // The script ends with the study: a study stopped by a signal leaves no
        // charts being drawn after it has gone.
        if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(1);
        execvp(python.c_str(), argv.data());
        _exit(127);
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
