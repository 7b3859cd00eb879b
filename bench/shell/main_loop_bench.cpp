// SPDX-License-Identifier: GPL-3.0-or-later
// One pass of the game's main loop on the headless backend: week clock check,
// mouse and menu tests, key read, both map animations and the retrace wait
// (which presents a frame; the headless clock does not really wait).
#include <benchmark/benchmark.h>

#include <string>

#include "colony/founders.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "shell/game_run.h"

namespace {

void BM_MainLoopPass(benchmark::State& bench) {
    HeadlessBackend backend;
    kit_use_backend(backend);
    Game game;
    set_new_game_values(game.state);
    for (int r = 1; r <= kMapRows; ++r) game.state.map_rows.rows[r] = std::string(kMapColumns, 'E');
    place_builtin_records(game.state);
    generate_population(game.state, game.random);
    kit_mouse_start();
    kit_mouse_show();
    game.week_clock.restart(kit_monotonic_clock(), 1);  // no turn falls due while measuring
    for (auto _ : bench) {
        game.week_clock.restart(kit_monotonic_clock(), 1);
        benchmark::DoNotOptimize(main_loop_pass(game));
    }
}
BENCHMARK(BM_MainLoopPass);

}  // namespace

BENCHMARK_MAIN();
