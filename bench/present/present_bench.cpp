// SPDX-License-Identifier: GPL-3.0-or-later
// The two drawing jobs that run most: restoring the whole screen when a
// player screen closes (with a full map), and one pass of the map animations.
#include <benchmark/benchmark.h>

#include <string>

#include "colony/colony_state.h"
#include "colony/random.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "present/draw_context.h"
#include "present/map_life.h"
#include "present/map_redraw.h"

namespace {

// A map with every building slot used (2x2 Temples, 2x1 Plants and Houses
// spread over the island) and all 37 trees, the rest open land.
void fill_map(ColonyState& state) {
    // Rows count from 1 here, so row 0 is left as it was.
    for (int r = 1; r <= kMapRows; ++r)
        state.map_rows.rows[static_cast<std::size_t>(r)] = std::string(kMapColumns, 'E');
    // Slots also count from 1. Both loops test the slot, so filling ends at kMaxBuildings even in
    // the middle of a row.
    int slot = 1;
    for (int r = 1; r <= kMapRows && slot <= kMaxBuildings; ++r) {
        for (int c = 1; c <= kMapColumns && slot <= kMaxBuildings; ++c) {
            // Takes every third tile, shifted by one from row to row: columns 2, 5, 8 in row 1,
            // then 1, 4, 7 in row 2.
            if ((c + r) % 3 != 0) continue;
            // The kinds take turns by slot: 1 is a Plant, 2 a House, 3 a Temple, 4 a Plant again.
            const BuildingKind kind = slot % 3 == 0   ? BuildingKind::Temple
                                      : slot % 3 == 1 ? BuildingKind::Plant
                                                      : BuildingKind::House;
            state.buildings[static_cast<std::size_t>(slot)] = Building{kind,
                                                                       static_cast<std::int16_t>(c),
                                                                       static_cast<std::int16_t>(r),
                                                                       static_cast<std::int16_t>(1 + slot % 5),
                                                                       4,
                                                                       0};
            // The mark is a single digit, which works only for kinds with values 0 to 9. It also
            // makes the tree loop below pass over this tile.
            state.map_rows.set(c, r, static_cast<char>('0' + static_cast<int>(kind)));
            ++slot;
        }
    }
    // Trees come after the buildings because they may take only tiles still marked 'E'.
    int tree = 1;
    for (int r = 1; r <= kMapRows && tree <= kMaxTrees; ++r) {
        for (int c = 1; c <= kMapColumns && tree <= kMaxTrees; ++c) {
            // The second test leaves one column in five: in row 1 columns 2, 7, 12. Column 2
            // already holds a building there, so the first tree stands at column 7, where 7 * 7 +
            // 1 = 50.
            if (state.map_rows.at(c, r) != 'E' || (c * 7 + r) % 5 != 0) continue;
            // The remainder plus one keeps the kind within 1 to 4 and never 0: tree 1 gets kind 2,
            // tree 4 gets kind 1.
            state.trees[static_cast<std::size_t>(tree)] = FruitTree{static_cast<TreeKind>(1 + tree % 4),
                                                                    static_cast<std::int16_t>(c),
                                                                    static_cast<std::int16_t>(r),
                                                                    static_cast<std::int16_t>(1 + tree % 5),
                                                                    80,
                                                                    0};
            state.map_rows.set(c, r, 'G');
            ++tree;
        }
    }
}

void BM_RestoreWholeScreenFullMap(benchmark::State& bench) {
    HeadlessBackend backend;
    kit_use_backend(backend);
    kit_mode_640();
    DrawContext context;
    ColonyState state;
    // Filled once before the loop; each pass then redraws the same map.
    fill_map(state);
    for (auto _ : bench) {
        restore_screen_rect(context, state, 0, 0, 639, 479);
        benchmark::DoNotOptimize(kit_page_pixels(0));
    }
    // Shows in the results how many slots fill_map really used, since a map too small for them
    // would end the loops early.
    bench.counters["buildings"] = used_building_slots(state);
}
// Five repetitions are run, and only their aggregates, such as mean and median, are reported.
BENCHMARK(BM_RestoreWholeScreenFullMap)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same without objects: the background copy and the week label alone.
void BM_RestoreWholeScreenEmptyMap(benchmark::State& bench) {
    HeadlessBackend backend;
    kit_use_backend(backend);
    kit_mode_640();
    DrawContext context;
    // Left as constructed, without fill_map. The setup is otherwise that of the full map, so the
    // difference between the two times is the cost of the objects.
    ColonyState state;
    for (auto _ : bench) {
        restore_screen_rect(context, state, 0, 0, 639, 479);
        benchmark::DoNotOptimize(kit_page_pixels(0));
    }
}
BENCHMARK(BM_RestoreWholeScreenEmptyMap)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_AnimationPass(benchmark::State& bench) {
    HeadlessBackend backend;
    kit_use_backend(backend);
    kit_mode_640();
    DrawContext context;
    ColonyState state;
    // Open land everywhere, with no building or tree added.
    for (int r = 1; r <= kMapRows; ++r)
        state.map_rows.rows[static_cast<std::size_t>(r)] = std::string(kMapColumns, 'E');
    // The figures and the random numbers live outside the loop, so each pass carries on from where
    // the last one left them instead of repeating the first step.
    MapLife life;
    Random random{3};
    for (auto _ : bench) {
        animate_walker(context, life.walker, random);
        animate_wanderers(context, life, state, random);
    }
}
BENCHMARK(BM_AnimationPass)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
