// SPDX-License-Identifier: GPL-3.0-or-later
// The roster and construction screens' own work, with the largest colony:
// opening the roster (window and 16 rows), one Down press that scrolls the
// list, the sort of 500 women (quadratic by design), and one placement pass
// that moves the preview to another tile.
#include <benchmark/benchmark.h>

#include <string>

#include "colony/colony_state.h"
#include "colony/random.h"
#include "colony/roster_sort.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "present/draw_context.h"
#include "present/map_life.h"
#include "screens/construction_placement.h"
#include "screens/roster_screen.h"

namespace {

// A colony of 500 women with random skills and occupations on open land.
struct Colony {
    Colony() {
        kit_use_backend(backend);
        kit_mode_640();
        kit_mouse_start();
        for (int r = 1; r <= kMapRows; ++r)
            state.map_rows.rows[static_cast<std::size_t>(r)] = std::string(kMapColumns, 'E');
        place_builtin_records(state);
        state.women_count = kMaxWomen;
        for (int i = 1; i <= kMaxWomen; ++i) {
            Woman& w = state.women[static_cast<std::size_t>(i)];
            w.set_name("W" + std::to_string(i));
            w.occupation = static_cast<Occupation>(random.d(9) - 1);
            for (std::int16_t* skill : {&w.skill1, &w.skill2, &w.skill3, &w.skill4, &w.skill5, &w.skill6}) {
                *skill = static_cast<std::int16_t>(random.d(10));
            }
        }
    }
    ScreenContext screen() { return ScreenContext{state, draw, life, random}; }

    HeadlessBackend backend;
    DrawContext draw;
    ColonyState state;
    MapLife life;
    Random random{11};
};

void BM_RosterOpen500Women(benchmark::State& bench) {
    Colony colony;
    ScreenContext context = colony.screen();
    RosterList list;
    for (auto _ : bench) {
        open_roster(context, list);
        benchmark::DoNotOptimize(kit_page_pixels(0));
    }
}
BENCHMARK(BM_RosterOpen500Women)->Unit(benchmark::kMicrosecond);

// Down at the last visible row: the button's animation, the region scroll and
// the one row that comes into view.
void BM_RosterDownThatScrolls(benchmark::State& bench) {
    Colony colony;
    ScreenContext context = colony.screen();
    RosterList list;
    open_roster(context, list);
    const KitMouse no_click{};
    for (int n = 1; n < 16; ++n) roster_pass(context, list, kKeyDown, no_click);
    for (auto _ : bench) {
        if (list.bottom == kMaxWomen) {
            bench.PauseTiming();
            open_roster(context, list);
            for (int n = 1; n < 16; ++n) roster_pass(context, list, kKeyDown, no_click);
            bench.ResumeTiming();
        }
        roster_pass(context, list, kKeyDown, no_click);
    }
    bench.counters["top"] = list.top;
}
BENCHMARK(BM_RosterDownThatScrolls)->Unit(benchmark::kMicrosecond);

void BM_SortRoster500Women(benchmark::State& bench) {
    Colony colony;
    const auto unsorted = colony.state.women;
    for (auto _ : bench) {
        colony.state.women = unsorted;  // 13 KB copied: a microsecond beside the sort
        sort_roster(colony.state, 3);
        benchmark::DoNotOptimize(colony.state.women.data());
    }
}
BENCHMARK(BM_SortRoster500Women)->Unit(benchmark::kMicrosecond);

// The preview moved to the next tile: its old footprint restored, the icon
// drawn at the new place. Item 1 is the one-tile Fountain, item 8 the 2x2 Temple.
void BM_PlacementPassToANewTile(benchmark::State& bench) {
    Colony colony;
    ScreenContext context = colony.screen();
    Placement placement;
    start_placement(context, placement, static_cast<int>(bench.range(0)), KitMouse{200, 200, 0});
    bool left = false;
    for (auto _ : bench) {
        left = !left;
        const KitMouse mouse{static_cast<std::int16_t>(left ? 205 : 245), 205, 0};
        benchmark::DoNotOptimize(placement_pass(context, placement, mouse));
    }
}
BENCHMARK(BM_PlacementPassToANewTile)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// The refusal marker moved off a place that is not free: the tile restored
// and the objects of the 3x3 tiles around it drawn again.
void BM_PlacementPassMarkerMoves(benchmark::State& bench) {
    Colony colony;
    for (int c = 1; c <= kMapColumns; ++c) colony.state.map_rows.set(c, 11, 'T');
    ScreenContext context = colony.screen();
    Placement placement;
    start_placement(context, placement, 1, KitMouse{200, 200, 0});
    bool left = false;
    for (auto _ : bench) {
        left = !left;
        const KitMouse mouse{static_cast<std::int16_t>(left ? 205 : 225), 205, 0};
        benchmark::DoNotOptimize(placement_pass(context, placement, mouse));
    }
}
BENCHMARK(BM_PlacementPassMarkerMoves)->Unit(benchmark::kMicrosecond);

}  // namespace
