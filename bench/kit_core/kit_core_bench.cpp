// SPDX-License-Identifier: GPL-3.0-or-later
// The kit's hot paths: composing a frame (visible page + pointer) and the
// 20x20 tile copy that all sprite drawing goes through.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "kit/backends/headless_backend.h"
#include "kit/frame.h"
#include "kit/kit.h"

namespace {

void ComposeFrame(benchmark::State& state) {
    HeadlessBackend backend;
    kit_use_backend(backend);
    // Box corners are inclusive: 0 to 639 by 0 to 479 covers all 640x480 pixels.
    kit_fill_box(kModeSet, 87, 0, 0, 639, 479);
    kit_mouse_show();
    backend.move_mouse(0, 320, 240);
    kit_mouse_status();
    std::vector<std::uint8_t> frame(kKitFrameBytes);
    // A span of fixed extent must be given exactly kKitFrameBytes elements, so the vector above is
    // made with that count.
    const std::span<std::uint8_t, kKitFrameBytes> out(frame.data(), kKitFrameBytes);
    for (auto _ : state) {
        kit_compose_frame(out);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ComposeFrame);

void TileGetAndSpritePut(benchmark::State& state) {
    HeadlessBackend backend;
    kit_use_backend(backend);
    kit_set_active_page(2);
    kit_fill_box(kModeSet, 15, 0, 0, 639, 479);
    // The square spans 22 to 37, 16x16 pixels inside the tile at 20 to 39. The tile thus has 256
    // pixels of colour 40 and a two-pixel border of 144 in colour 15.
    kit_fill_box(kModeSet, 40, 22, 22, 37, 37);
    std::array<std::uint16_t, 223> tile{};
    for (auto _ : state) {
        // Needed on every pass, because the put below leaves page 0 active and the tile lies on
        // page 2.
        kit_set_active_page(2);
        kit_block_get(20, 20, 39, 39, tile);
        kit_set_active_page(0);
        kit_sprite_put(kModeSet, 15, 200, 100, tile);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(TileGetAndSpritePut);

}  // namespace

BENCHMARK_MAIN();
