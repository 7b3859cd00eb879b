// SPDX-License-Identifier: GPL-3.0-or-later
// What recording costs: a main-loop pass with and without the recording
// backend in between, and an hour of play at the fastest weeks (a pointer
// move every few seconds) recorded, then replayed headless at full speed;
// the recording's size is reported as a counter.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "colony/founders.h"
#include "kit/headless_backend.h"
#include "kit/kit.h"
#include "kit/recording_backend.h"
#include "kit/replay_backend.h"
#include "screens/status_layout.h"
#include "shell/datapack/data_pack.h"
#include "shell/game_run.h"

namespace {

void prepare_pass(Game& game) {
    set_new_game_values(game.state);
    for (int r = 1; r <= kMapRows; ++r) game.state.map_rows.rows[r] = std::string(kMapColumns, 'E');
    place_builtin_records(game.state);
    generate_population(game.state, game.random);
    kit_mouse_start();
    kit_mouse_show();
}

void BM_MainLoopPass(benchmark::State& bench) {
    HeadlessBackend backend;
    std::FILE* file = bench.range(0) != 0 ? std::tmpfile() : nullptr;
    RecordingBackend recorder(backend, file, ReplayHeader{"ostmere", "0", "0000000000000000", false, {}});
    if (file != nullptr) kit_use_backend(recorder);
    else kit_use_backend(backend);
    Game game;
    prepare_pass(game);
    for (auto _ : bench) {
        game.week_clock.restart(kit_monotonic_clock(), 1);  // no turn falls due while measuring
        benchmark::DoNotOptimize(main_loop_pass(game));
    }
    kit_forget_backend(recorder);
    if (file != nullptr) std::fclose(file);
}
BENCHMARK(BM_MainLoopPass)->Arg(0)->ArgName("recorded");
BENCHMARK(BM_MainLoopPass)->Arg(1)->ArgName("recorded");

constexpr double kHour = 3600.0;

// An hour's recording, made once in a folder with the data pack.
struct HourRecording {
    std::filesystem::path folder;
    std::string text;
    Replay replay;
};

const HourRecording& hour_recording() {
    static const HourRecording made = [] {
        HourRecording r;
        r.folder = std::filesystem::temp_directory_path() / ("ostmere-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(r.folder);
        std::filesystem::copy_file(OSTMERE_PACK, r.folder / kDataPackFile,
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::current_path(r.folder);
        HeadlessBackend backend;
        backend.click(2.0, 50, 100);  // the status screen: the fastest weeks
        double at = 2.5;
        for (const auto& c : status_layout::kControls) {
            if (c.control == status_layout::Control::SpeedUp) {
                for (int s = 30; s < status_layout::kFastest; ++s) backend.click(at += 0.2, (c.area.x1 + c.area.x2) / 2, (c.area.y1 + c.area.y2) / 2);
            }
            if (c.control == status_layout::Control::Ok) backend.click(at + 1.0, (c.area.x1 + c.area.x2) / 2, (c.area.y1 + c.area.y2) / 2);
        }
        for (double t = 20.0; t < kHour; t += 3.0) backend.move_mouse(t, 200 + static_cast<int>(t) % 300, 300);
        for (double t = 60.0; t < kHour; t += 7.0) backend.key(t, "x");  // every year's report ends
        backend.key(kHour, kKeyEscape);
        std::FILE* file = std::tmpfile();
        {
            RecordingBackend recorder(backend, file, ReplayHeader{"ostmere", "0", "0000000000000000", false, {}});
            kit_use_backend(recorder);
            Game game;
            run_game(game);
        }
        std::rewind(file);
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) r.text.append(buffer, n);
        std::fclose(file);
        r.replay = std::get<Replay>(read_replay(r.text));
        return r;
    }();
    return made;
}

void BM_ReplayAnHourAtTheFastestWeeks(benchmark::State& bench) {
    const HourRecording& hour = hour_recording();
    int weeks = 0;
    for (auto _ : bench) {
        ReplayBackend replayer(hour.replay, nullptr, false);
        kit_use_backend(replayer);
        Game game;
        try {
            run_game(game);
        } catch (const ReplayStop& stop) {
            bench.SkipWithError(stop.what());
            break;
        }
        weeks = replayer.marks_passed();
    }
    bench.counters["recording_bytes"] = static_cast<double>(hour.text.size());
    bench.counters["weeks"] = weeks;
}
BENCHMARK(BM_ReplayAnHourAtTheFastestWeeks)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
