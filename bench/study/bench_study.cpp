// SPDX-License-Identifier: GPL-3.0-or-later
// ostmere-sim study as a whole process: the sensible player's colonies, 60
// years each, without the charts. BM_StudyThroughput runs 200 colonies per
// thread on 1 thread and on every core, so its colonies_per_second of the
// two can be compared (the aim: T threads give at least 0.8 x T times one
// thread's); BM_DefaultStudy is `make study`'s 1000 colonies on every core
// (the aim: under 10 s). BM_SensibleColony times the player's decisions and
// the weekly turn in this process, one colony of twenty years at a time (the
// aim: under 50 ms a colony, some twenty times what it takes; a rule that
// moves women to and fro every week is hundreds of times slower and is
// reported as an error here before the long runs).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "colony/new_game.h"
#include "colony/players.h"
#include "colony/weekly_turn.h"
#include "tests/colony/colony_fixtures.h"
#include "tests/colony/temp_folder.h"

#ifndef OSTMERE_SIM_PATH
#error "OSTMERE_SIM_PATH names the simulator to time"
#endif

extern char** environ;

namespace {

constexpr int kYears = 60;
constexpr int kRunsPerThread = 200;  // enough that the process's start and the CSV's writing weigh little

bool run_study(const std::string& out, int runs, int threads) {
    std::vector<std::string> words{
        OSTMERE_SIM_PATH,       "study",    "--runs",   std::to_string(runs), "--years",
        std::to_string(kYears), "--player", "sensible", "--threads",          std::to_string(threads),
        "--no-charts",          "--out",    out};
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

int cores() {
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

constexpr int kColonyYears = 20;
constexpr double kColonyAimMilliseconds = 50.0;

void BM_SensibleColony(benchmark::State& bench) {
    const TerrainMap map = fixture_map();
    std::uint32_t seed = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : bench) {
        Random random(++seed);
        ColonyState state;
        start_new_game(state, map, random);
        TurnView silent;
        for (int week = 0; week < kColonyYears * 52; ++week) {
            play_week(PlayerKind::Sensible, state);
            if (weekly_turn(state, random, silent) != TurnResult::Running) break;
            state.advice_codes.clear();
        }
        benchmark::DoNotOptimize(state.women_count);
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - started;
    const double per_colony = spent.count() / static_cast<double>(bench.iterations());
    bench.counters["ms_per_colony"] = per_colony;
    bench.counters["aim_ms"] = kColonyAimMilliseconds;
    if (per_colony > kColonyAimMilliseconds) bench.SkipWithError("a colony of twenty years took longer than the aim");
}

void BM_StudyThroughput(benchmark::State& bench) {
    TempFolder folder;
    const int threads = static_cast<int>(bench.range(0));
    const int runs = kRunsPerThread * threads;
    for (auto _ : bench) {
        if (!run_study(folder.file("study"), runs, threads)) bench.SkipWithError("ostmere-sim study failed");
    }
    bench.counters["threads"] = threads;
    bench.counters["colonies_per_second"] = benchmark::Counter(
        static_cast<double>(runs) * static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}

void BM_DefaultStudy(benchmark::State& bench) {
    TempFolder folder;
    for (auto _ : bench) {
        if (!run_study(folder.file("study"), 1000, cores())) bench.SkipWithError("ostmere-sim study failed");
    }
    bench.counters["cores"] = cores();
}

}  // namespace

BENCHMARK(BM_SensibleColony)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_StudyThroughput)
    ->Arg(1)
    ->Arg(4)
    ->Arg(cores())
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_DefaultStudy)->UseRealTime()->Unit(benchmark::kSecond)->Iterations(3);
