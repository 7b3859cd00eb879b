// SPDX-License-Identifier: GPL-3.0-or-later
// The status screen with 500 women: drawing everything it shows (the panel,
// the faces, every text and the three averages), and the whole screen from
// opening to Escape. A Load of a full colony (500 women, 240 buildings, 37
// trees) from OSTMERE.SAV, with the island picture loaded on both pages and
// every object drawn again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "colony/random.h"
#include "colony/saved_game.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "lifecycle/datapack/data_pack.h"
#include "present/draw_context.h"
#include "present/map_life.h"
#include "screens/screens.h"
#include "screens/status_game_file.h"
#include "screens/status_panel.h"
#include "tests/colony/colony_fixtures.h"
#include "tests/colony/temp_folder.h"

namespace {

void BM_StatusPanel500Women(benchmark::State& bench) {
    HeadlessBackend backend;
    kit_use_backend(backend);
    kit_mode_640();
    DrawContext draw;
    const ColonyState colony = full_colony(42);
    for (auto _ : bench) {
        draw_status_panel(draw, colony);
        benchmark::DoNotOptimize(kit_page_pixels(0));
    }
    bench.counters["women"] = colony.women_count;
}
BENCHMARK(BM_StatusPanel500Women)->Unit(benchmark::kMicrosecond);

void BM_StatusScreenOpenToEscape500Women(benchmark::State& bench) {
    HeadlessBackend backend;
    kit_use_backend(backend);
    kit_mode_640();
    DrawContext draw;
    ColonyState colony = full_colony(42);
    MapLife life;
    Random random;
    ScreenContext context{colony, draw, life, random};
    for (auto _ : bench) {
        backend.key_now(kKeyEscape);
        status_screen(context);
    }
    bench.counters["women"] = colony.women_count;
}
BENCHMARK(BM_StatusScreenOpenToEscape500Women)->Unit(benchmark::kMicrosecond);

// In a folder of its own holding the working files of the built data pack.
void BM_LoadFullColonyWithRedraw(benchmark::State& bench) {
    TempFolder folder;
    const std::filesystem::path old_dir = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    if (!unpack_data_pack(OSTMERE_PACK).ok) {
        bench.SkipWithError("no data pack built");
        std::filesystem::current_path(old_dir);
        return;
    }
    HeadlessBackend backend;
    kit_use_backend(backend);
    kit_mode_640();
    DrawContext draw;
    const ColonyState full = full_colony(42);
    if (!save_game(full, kSavedGameFile)) bench.SkipWithError("save failed");
    ColonyState colony;
    MapLife life;
    Random random;
    ScreenContext context{colony, draw, life, random};
    for (auto _ : bench) {
        load_colony(context);
        benchmark::DoNotOptimize(kit_page_pixels(0));
    }
    if (!(colony.women_count == full.women_count && used_building_slots(colony) == used_building_slots(full))) {
        bench.SkipWithError("the colony did not load");
    }
    bench.counters["women"] = colony.women_count;
    bench.counters["buildings"] = used_building_slots(colony);
    std::filesystem::current_path(old_dir);
}
BENCHMARK(BM_LoadFullColonyWithRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
