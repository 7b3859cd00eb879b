// SPDX-License-Identifier: GPL-3.0-or-later
// What recording costs: a main-loop pass with and without the recording
// backend in between, and an hour of play at the fastest weeks (a pointer
// move every few seconds) recorded, then replayed headless at full speed;
// the recording's size is reported as a counter.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <zlib.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "colony/founders.h"
#include "colony/saved_game.h"
#include "colony/setting_orders.h"
#include "kit/backends/headless_backend.h"
#include "kit/backends/recording_backend.h"
#include "kit/backends/replay_backend.h"
#include "kit/kit.h"
#include "lifecycle/datapack/data_pack.h"
#include "lifecycle/session/recording_file.h"
#include "screens/status_layout.h"
#include "shell/game_run.h"
#include "tests/colony/colony_fixtures.h"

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
    if (file != nullptr)
        kit_use_backend(recorder);
    else
        kit_use_backend(backend);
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
    std::string text;  // as written: compressed
    Replay replay;
    double recorded_seconds = 0.0;  // the session may end before the hour when the colony dies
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
        // A colony that lives for a century, loaded on the status screen; the fastest weeks, then OK.
        save_game(stable_colony(), kSavedGameFile);
        double at = 2.0;
        backend.click(at, 50, 100);
        for (const auto& c : status_layout::kControls) {
            if (c.control == status_layout::Control::Load)
                backend.click(at += 0.5, (c.area.x1 + c.area.x2) / 2, (c.area.y1 + c.area.y2) / 2);
        }
        at += 1.0;
        backend.click(at, 50, 100);  // the Load closed the screen: open it again
        for (const auto& c : status_layout::kControls) {
            if (c.control != status_layout::Control::SpeedUp) continue;
            for (int s = kSlowestSpeed; s < kFastestSpeed; ++s) {
                backend.click(at += 0.2, (c.area.x1 + c.area.x2) / 2, (c.area.y1 + c.area.y2) / 2);
            }
        }
        for (const auto& c : status_layout::kControls) {
            if (c.control == status_layout::Control::Ok)
                backend.click(at += 0.5, (c.area.x1 + c.area.x2) / 2, (c.area.y1 + c.area.y2) / 2);
        }
        // Then only the map: a pointer move now and then, a key for every year's report.
        for (double t = 20.0; t < kHour; t += 3.0) backend.move_mouse(t, 200 + static_cast<int>(t) % 300, 300);
        for (double t = 20.5; t < kHour; t += 1.0) backend.key(t, "x");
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
        std::string text, why;
        replay_text(r.text, text, why);
        r.replay = std::get<Replay>(read_replay(text));
        for (const ReplayRecord& record : r.replay.records) {
            if (record.kind == ReplayKind::Clock) r.recorded_seconds = record.number;
        }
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
    const double hours = hour.recorded_seconds / kHour;
    bench.counters["recorded_s"] = hour.recorded_seconds;
    bench.counters["bytes_per_hour"] = static_cast<double>(hour.text.size()) / hours;
    bench.counters["weeks"] = weeks;
    // The replay's time scaled to an hour of recorded play.
    bench.counters["replay_s_per_hour"] =
        benchmark::Counter(1.0 / hours, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReplayAnHourAtTheFastestWeeks)->Unit(benchmark::kMillisecond)->Iterations(3);

// The worst recordings that fit in a few hundred kilobytes, read as a
// replay reads them before it starts: each is refused (naming its line)
// after reading no more of it than its limit.
struct WorstRecording {
    const char* name;
    std::string head;
    std::string fill;
    std::size_t bytes;  // of fill, unpacked
    std::string tail;
};

void BM_RefuseTheWorstRecordings(benchmark::State& bench) {
    const std::string header =
        "ostmere-replay 2\nprogram ostmere 0.1.0\npack 0123456789abcdef\nsave none\nstart\nt 1\n";
    const WorstRecording worst[] = {
        {"250 MB of empty polls", header, "e\n", 250u << 20, ""},
        {"one 250 MB mark line", header + "= year ", "1", 250u << 20, "\n"},
        {"1 GB of zeros", "", std::string(4096, '\0'), 1u << 30, ""},
    };
    const WorstRecording& w = worst[bench.range(0)];
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("ostmere-worst-" + std::to_string(::getpid()) + ".rec");
    gzFile out = gzopen(path.c_str(), "wb9");
    gzwrite(out, w.head.data(), static_cast<unsigned>(w.head.size()));
    std::string block;
    while (block.size() < (1u << 20)) block += w.fill;
    for (std::size_t done = 0; done < w.bytes; done += block.size())
        gzwrite(out, block.data(), static_cast<unsigned>(block.size()));
    gzwrite(out, w.tail.data(), static_cast<unsigned>(w.tail.size()));
    gzclose(out);
    std::string why;
    for (auto _ : bench) {
        ReplayHeader header_read;
        why = check_recording(path.string(), header_read);
        if (why.empty()) bench.SkipWithError("read as a recording");
    }
    bench.SetLabel(std::string(w.name) + ": " + why.substr(0, why.find(':')));
    bench.counters["file_kb"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
    std::filesystem::remove(path);
}
BENCHMARK(BM_RefuseTheWorstRecordings)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
