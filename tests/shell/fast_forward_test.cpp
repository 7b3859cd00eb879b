// SPDX-License-Identifier: GPL-3.0-or-later
// Fast forward on the map: F runs the week and the retrace wait the same
// number of times faster, so the colony plays exactly the weeks it would have
// played at the normal pace, only sooner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colony/colony_hash.h"
#include "colony/founders.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "shell/game_run.h"

namespace {

// How a stretch of play went: the colony after each week, the passes each
// week took and the virtual time it all took.
struct Stretch {
    std::vector<std::string> weeks;
    std::vector<int> passes;
    double seconds = 0.0;
    int shown_while_on = 1;  // what the backend was told while fast forward was on
};

// A new colony of seed 7 played for `weeks` weeks on the map; a key is pressed
// before the passes listed in `key_at` (pass numbers from the start).
Stretch play(int weeks, const std::vector<int>& key_at, const char* key = "f") {
    HeadlessBackend backend;
    kit_use_backend(backend);
    Game game;
    set_new_game_values(game.state);
    for (int r = 1; r <= kMapRows; ++r) game.state.map_rows.rows[r] = std::string(kMapColumns, 'E');
    place_builtin_records(game.state);
    game.random.seed(7);
    generate_population(game.state, game.random);
    kit_mouse_start();
    game.week_clock.restart(kit_monotonic_clock(), game.state.speed);

    Stretch stretch;
    int pass = 0;
    int passes_this_week = 0;
    const int last_week = game.state.week + weeks;
    while (game.state.week < last_week) {
        for (int at : key_at) {
            if (at == pass) backend.key_now(key);
        }
        const int week = game.state.week;
        EXPECT_TRUE(main_loop_pass(game).keep_running);
        ++pass;
        ++passes_this_week;
        if (kit_fast_forward() > 1) stretch.shown_while_on = backend.fast_forward_shown();
        if (game.state.week != week) {
            stretch.weeks.push_back(colony_mark(game.state));
            stretch.passes.push_back(passes_this_week);
            passes_this_week = 0;
        }
    }
    // The random source's next draw tells that the animations drew as often.
    stretch.weeks.push_back("next draw " + std::to_string(game.random.d(1000000)));
    stretch.seconds = backend.now();
    kit_forget_backend(backend);
    return stretch;
}

constexpr int kWeeks = 12;

TEST(FastForward, PlaysTheSameWeeksSooner) {
    const Stretch normal = play(kWeeks, {});
    const Stretch fast = play(kWeeks, {0});
    EXPECT_EQ(fast.weeks, normal.weeks);
    EXPECT_EQ(fast.passes, normal.passes);
    EXPECT_NEAR(fast.seconds, normal.seconds / kFastForwardTimes, 1.0);
    EXPECT_EQ(fast.shown_while_on, kFastForwardTimes);
}

TEST(FastForward, OnAndOffInTheMiddleOfWeeksKeepsTheColony) {
    // On 40 passes into the first week, off in the middle of the fourth, on again in the ninth.
    const Stretch normal = play(kWeeks, {});
    const Stretch toggled = play(kWeeks, {40, 600, 1500}, "F");
    EXPECT_EQ(toggled.weeks, normal.weeks);
    EXPECT_EQ(toggled.passes, normal.passes);
    EXPECT_LT(toggled.seconds, normal.seconds * 0.8);
}

TEST(FastForward, OtherLettersLeaveThePace) {
    const Stretch normal = play(2, {});
    const Stretch typed = play(2, {0, 5}, "g");
    EXPECT_EQ(typed.weeks, normal.weeks);
    EXPECT_NEAR(typed.seconds, normal.seconds, 1e-9);
}

}  // namespace
