// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ostmere_sim/study_progress.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

// Redraws one line on standard error from the counters in StudyProgress, which the playing threads
// raise meanwhile. show_progress loops until its stop token is set, then draws once more for the
// final counts.
constexpr int kBarWidth = 30;

void draw(const StudyProgress& progress, int runs, std::chrono::steady_clock::time_point started) {
    const int done = progress.done.load();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // With 20 of 100 runs done, 20 * 30 / 100 fills 6 places; if they took 10 s, 10 / 20 * 80
    // gives 40 s left.
    const int filled = runs > 0 ? done * kBarWidth / runs : kBarWidth;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(kBarWidth, '.');
    char left[32] = "?";
    if (done > 0) std::snprintf(left, sizeof left, "%.0f s", elapsed / done * (runs - done));
    std::fprintf(stderr, "\r[%s] %d/%d runs, %d alive, %s left  ", bar.c_str(), done, runs, progress.alive.load(),
                 left);
    std::fflush(stderr);
}

}  // namespace

void show_progress(std::stop_token stop, const StudyProgress& progress, int runs) {
    const auto started = std::chrono::steady_clock::now();
    while (!stop.stop_requested()) {
        draw(progress, runs, started);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    draw(progress, runs, started);
    std::fputc('\n', stderr);
}
