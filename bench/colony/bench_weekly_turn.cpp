// SPDX-License-Identifier: GPL-3.0-or-later
// One weekly turn of a colony at every capacity (500 women of every
// occupation, 240 buildings, 37 trees) with a silent view. Each turn starts
// from the same prepared colony; only the turn itself is timed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "colony/weekly_turn.h"
#include "tests/colony/colony_fixtures.h"

namespace {

struct SilentView final : TurnView {};

void run_turns(benchmark::State& bench, std::int16_t week) {
    ColonyState prepared = full_colony(42);
    prepared.week = week;
    ColonyState colony = prepared;
    Random random(1);
    SilentView view;
    std::vector<double> seconds;
    for (auto _ : bench) {
        colony = prepared;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(weekly_turn(colony, random, view));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        bench.SetIterationTime(took.count());
        seconds.push_back(took.count());
    }
    std::nth_element(seconds.begin(), seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2), seconds.end());
    bench.counters["median_us"] = seconds[seconds.size() / 2] * 1e6;
}

void BM_WeeklyTurn(benchmark::State& bench) { run_turns(bench, 10); }
void BM_WeeklyTurnNewYear(benchmark::State& bench) { run_turns(bench, 52); }

}  // namespace

BENCHMARK(BM_WeeklyTurn)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeeklyTurnNewYear)->UseManualTime()->Unit(benchmark::kMicrosecond);
