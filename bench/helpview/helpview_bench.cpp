// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer on the headless backend: drawing a full page with its
// picture, one line down with the thumb, and the start-up from unpacking the
// data pack to the first frame shown.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "helpview/help_page.h"
#include "helpview/viewer_run.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "lifecycle/datapack/data_pack.h"
#include "tools/pcx_writer/pcx_writer.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own, current while the benchmark runs.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& tag)
        : dir_(fs::temp_directory_path() / ("kestrin-bench-" + tag + "-" + std::to_string(::getpid()))),
          old_(fs::current_path()) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    ~BenchFolder() {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }

private:
    fs::path dir_;
    fs::path old_;
};

// A text of `lines` lines of 44 characters with a picture line near the top
// of every page, and a 143x227 picture with some detail in it.
void write_fixture(int lines) {
    std::vector<std::uint8_t> pixels(143 * 227);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(16 + (i / 7) % 200);
    write_pcx("PIC.PCX", 143, 227, pixels);
    std::ofstream out("T.TXT", std::ios::binary);
    for (int i = 1; i <= lines; ++i) {
        if (i % 20 == 3) {
            out << "&&PIC.PCX\r\n";
        } else if (i % 9 == 0) {
            out << "**" << std::string(44, 'H') << "\r\n";
        } else {
            out << std::string(44, 'a' + i % 26) << "\r\n";
        }
    }
    out << "##END\r\n";
}

void BM_ShowHelpPageWithPicture(benchmark::State& bench) {
    BenchFolder folder("page");
    HeadlessBackend backend;
    kit_use_backend(backend);
    write_fixture(60);
    auto viewer = std::make_unique<ViewerState>();
    load_help_text(*viewer, "T.TXT");
    viewer->top_line = 1;
    for (auto _ : bench) show_help_page(*viewer);
}
BENCHMARK(BM_ShowHelpPageWithPicture)->Unit(benchmark::kMicrosecond);

void BM_ScrollDownWithThumb(benchmark::State& bench) {
    BenchFolder folder("scroll");
    HeadlessBackend backend;
    kit_use_backend(backend);
    write_fixture(4900);
    auto viewer = std::make_unique<ViewerState>();
    open_topic(*viewer, 3, "T.TXT");
    for (auto _ : bench) {
        if (viewer->top_line + 27 > viewer->text_line_count) {
            bench.PauseTiming();
            viewer->top_line = 1;
            bench.ResumeTiming();
        }
        scroll_help(*viewer, ScrollDirection::Down);
    }
}
BENCHMARK(BM_ScrollDownWithThumb)->Unit(benchmark::kMicrosecond);

void BM_StartUpToFirstFrame(benchmark::State& bench) {
    if (!fs::exists(OSTMERE_PACK)) {
        bench.SkipWithError("no data pack built");
        return;
    }
    BenchFolder folder("start");
    fs::copy_file(OSTMERE_PACK, kDataPackFile);
    auto viewer = std::make_unique<ViewerState>();
    for (auto _ : bench) {
        HeadlessBackend backend;
        kit_use_backend(backend);
        benchmark::DoNotOptimize(start_viewer(*viewer));
        kit_wait_retrace(0);
        bench.PauseTiming();
        if (!delete_working_files()) bench.SkipWithError("working files missing");
        bench.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
