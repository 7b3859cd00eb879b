// SPDX-License-Identifier: GPL-3.0-or-later
// An idle game, for measuring how much processor the window backend takes
// when nothing happens: runs a kit-style loop for some seconds and prints the
// process's processor time as a share of one core.
//
//   kit_sdl_idle_loop [screen|animated|main] [seconds]
//   screen:   a modal screen polling without pause, the picture unchanged
//   animated: the same, with a few pixels changing every frame (60 per second)
//   main:     the main loop: a pass every ten retraces, the animation moving
//   still:    a modal screen at rest as the kit runs it now: a pass each
//             sixtieth (events taken, then a wait), nothing presented

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "kit/sdl/sdl_backend.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "screen";
    const double run_seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    const int frames_per_pass = mode == "main" ? 10 : 1;
    const bool moving = mode != "screen" && mode != "still";
    const bool presenting = mode != "still";

    SdlBackend backend("Ostmere");
    if (!backend.open_graphics()) {
        std::puts("no display");
        return 1;
    }
    std::vector<std::uint8_t> frame(640 * 480, 1);
    const double cpu_start = cpu_seconds();
    const double start = backend.monotonic_seconds();
    double next_present = start;
    int presents = 0;
    int tick = 0;
    for (;;) {
        KitEvent event;
        while (backend.next_event(event)) {
            if (event.type == KitEvent::Type::Quit) {
                return 0;
            }
        }
        const double now = backend.monotonic_seconds();
        if (now - start >= run_seconds) {
            break;
        }
        if (now >= next_present) {
            if (moving) {
                // A walker of 20x20 pixels stepping along the bottom strip.
                const int x = (tick++ * 2) % 620;
                for (int y = 450; y < 470; ++y) {
                    for (int i = 0; i < 640; ++i) {
                        frame[y * 640 + i] = (i >= x && i < x + 20) ? 14 : 1;
                    }
                }
            }
            if (presenting || presents == 0) {
                backend.present(frame);
                ++presents;
            }
            next_present += frames_per_pass * kFrameSeconds;
            if (next_present < now) {
                next_present = now;
            }
        }
        backend.wait(next_present - backend.monotonic_seconds());
    }
    const double wall = backend.monotonic_seconds() - start;
    const double cpu = cpu_seconds() - cpu_start;
    std::printf("mode %s: %.1f s, %d presents, cpu %.2f s = %.2f%% of one core\n", std::string(mode).c_str(), wall,
                presents, cpu, 100.0 * cpu / wall);
    return 0;
}
