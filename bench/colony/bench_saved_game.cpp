// SPDX-License-Identifier: GPL-3.0-or-later
// save_game and load_game of a full colony (500 women, 240 buildings), on
// disk as the game does it, and the text alone.

#include <benchmark/benchmark.h>

#include "colony/saved_game.h"
#include "tests/colony/colony_fixtures.h"
#include "tests/colony/temp_folder.h"

namespace {

void BM_SaveGame(benchmark::State& bench) {
    // The folder and the colony are made before the loop, so their cost stays out of the timing.
    // Every pass saves to the same path.
    TempFolder folder;
    const std::string path = folder.file("OSTMERE.SAV");
    const ColonyState colony = full_colony(42);
    for (auto _ : bench) {
        if (!save_game(colony, path)) bench.SkipWithError("save failed");
    }
    // The size of the text, not of the file on disk. It is taken after the loop, so building the
    // text once more is not timed.
    bench.counters["bytes"] = static_cast<double>(saved_game_text(colony).size());
}

void BM_LoadGame(benchmark::State& bench) {
    TempFolder folder;
    const std::string path = folder.file("OSTMERE.SAV");
    // One save before the loop gives every pass the same file to read.
    if (!save_game(full_colony(42), path)) bench.SkipWithError("save failed");
    // A single target for all passes: from the second on, a load goes into a colony that already
    // holds the one before.
    ColonyState colony;
    for (auto _ : bench) {
        if (!load_game(path, colony)) bench.SkipWithError("load failed");
        benchmark::DoNotOptimize(colony);
    }
}

void BM_SavedGameText(benchmark::State& bench) {
    const ColonyState colony = full_colony(42);
    for (auto _ : bench) benchmark::DoNotOptimize(saved_game_text(colony));
}

void BM_ParseSavedGame(benchmark::State& bench) {
    // The text is built once and kept in memory, so the loop times parsing without any file
    // access.
    const std::string text = saved_game_text(full_colony(42));
    ColonyState colony;
    for (auto _ : bench) {
        if (!parse_saved_game(text, colony)) bench.SkipWithError("parse failed");
        benchmark::DoNotOptimize(colony);
    }
}

}  // namespace

BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SavedGameText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseSavedGame)->Unit(benchmark::kMicrosecond);
