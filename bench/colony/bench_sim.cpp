// SPDX-License-Identifier: GPL-3.0-or-later
// The whole ostmere-sim process running a century (5200 weeks) of a large
// colony that neither dies out nor wins: 300 women, 54 buildings, birth rate
// 0, started from a save written here.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "colony/saved_game.h"
#include "tests/colony/colony_fixtures.h"
#include "tests/colony/temp_folder.h"

#ifndef OSTMERE_SIM_PATH
#error "OSTMERE_SIM_PATH names the simulator to time"
#endif

extern char** environ;

namespace {

bool run_century(const std::string& save) {
    std::vector<std::string> words{OSTMERE_SIM_PATH, "--load", save, "--weeks", "5200"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, OSTMERE_SIM_PATH, &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_SimCentury(benchmark::State& bench) {
    TempFolder folder;
    const std::string save = folder.file("stable.sav");
    if (!save_game(stable_colony(), save)) bench.SkipWithError("cannot write the starting colony");
    for (auto _ : bench) {
        if (!run_century(save)) bench.SkipWithError("ostmere-sim failed");
    }
}

}  // namespace

BENCHMARK(BM_SimCentury)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(20);
