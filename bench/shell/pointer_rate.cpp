// SPDX-License-Identifier: GPL-3.0-or-later
// Not a benchmark of its own: the real game in its window, for measuring
// under a display how often the pointer is drawn at a new place while the
// mouse moves (moved by xdotool, say) and how much processor the game takes.
// Runs the start-up and the main loop for some seconds in the current folder
// (which holds OSTMERE.QXD), then the orderly end, and prints
//   seconds, passes, frames presented, frames showing the pointer at a new
//   place (and per second), processor time as a share of one core.
//
//   game_pointer_rate [seconds]

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "kit/backends/forwarding_backend.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_backend.h"
#include "shell/game_run.h"

namespace {

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The window backend, counting the frames it is given and those in which
// the pointer stands somewhere else than in the frame before.
class CountingBackend final : public ForwardingBackend {
public:
    explicit CountingBackend(SdlBackend& inner) : ForwardingBackend(inner) {}

    int presents = 0;
    int pointer_frames = 0;

    void present(std::span<const std::uint8_t> frame) override {
        ++presents;
        if (mouse_x_ != shown_x_ || mouse_y_ != shown_y_) {
            ++pointer_frames;
            shown_x_ = mouse_x_;
            shown_y_ = mouse_y_;
        }
        ForwardingBackend::present(frame);
    }
    bool next_event(KitEvent& event) override {
        if (!ForwardingBackend::next_event(event)) {
            return false;
        }
        if (event.type == KitEvent::Type::MouseMove) {
            mouse_x_ = event.x;
            mouse_y_ = event.y;
        }
        return true;
    }

private:
    int mouse_x_ = 320;
    int mouse_y_ = 240;
    int shown_x_ = 320;
    int shown_y_ = 240;
};

}  // namespace

int main(int argc, char** argv) {
    const double run_seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    SdlBackend window("Ostmere");
    CountingBackend backend(window);
    kit_use_backend(backend);
    Game game;
    if (start_game(game) != 0) {
        return 1;
    }
    const double start = kit_monotonic_clock();
    const double cpu_start = cpu_seconds();
    const int presents_start = backend.presents;
    const int pointer_start = backend.pointer_frames;
    int passes = 0;
    while (kit_monotonic_clock() - start < run_seconds) {
        const PassOutcome outcome = main_loop_pass(game);
        ++passes;
        if (!outcome.keep_running) {
            break;
        }
    }
    const double wall = kit_monotonic_clock() - start;
    const double cpu = cpu_seconds() - cpu_start;
    const int pointer_frames = backend.pointer_frames - pointer_start;
    std::printf(
        "%.1f s, %d passes, %d frames, %d with the pointer at a new place (%.1f a second), cpu %.2f%% of one core\n",
        wall, passes, backend.presents - presents_start, pointer_frames, pointer_frames / wall, 100.0 * cpu / wall);
    return shut_down();
}
