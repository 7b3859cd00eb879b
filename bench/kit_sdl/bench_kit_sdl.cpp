// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "kit/sdl/frame_scaler.h"

namespace {

std::vector<std::uint8_t> busy_frame() {
    std::vector<std::uint8_t> frame(640 * 480);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        // The cast keeps the sum modulo 256. A step right adds 31 and a step down adds 640 * 31 +
        // 1, which is 129 modulo 256, so no pixel equals its neighbour in the row or column.
        frame[i] = static_cast<std::uint8_t>(i * 31 + i / 640);
    }
    return frame;
}

void BM_ScaleFrameInto(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const std::vector<std::uint8_t> frame = busy_frame();
    // The cast comes before the product, so it is computed as size_t and not as int.
    std::vector<std::uint32_t> target(static_cast<std::size_t>(width) * height);
    for (auto _ : state) {
        kit_sdl::scale_frame_into(frame, target.data(), width, height, width);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
// The first size stretches unevenly, 3 times across and 2.25 down; the second doubles both ways;
// the third keeps the frame's own size.
BENCHMARK(BM_ScaleFrameInto)->Args({1920, 1080})->Args({1280, 960})->Args({640, 480})->Unit(benchmark::kMicrosecond);

void BM_ConvertFrameToArgb(benchmark::State& state) {
    const std::vector<std::uint8_t> frame = busy_frame();
    std::vector<std::uint32_t> target(640 * 480);
    for (auto _ : state) {
        kit_sdl::convert_frame_to_argb(frame, target.data(), 640);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ConvertFrameToArgb)->Unit(benchmark::kMicrosecond);

}  // namespace
