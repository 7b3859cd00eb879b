// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A player who knows nothing: random moves, clicks, right clicks and keys at
// random virtual times, scripted ahead on the headless backend so that every
// screen the game opens keeps getting input. Between bursts there are long
// quiet stretches in which the map runs alone and the weeks go by.

#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "kit/backends/headless_backend.h"

struct MonkeyTally {
    long moves = 0;
    long clicks = 0;
    long menu_clicks[5] = {0, 0, 0, 0, 0};  // Build, Women, Status, Advice, Quit
    long right_clicks = 0;
    long keys = 0;
    long escapes = 0;
};

class Monkey {
public:
    Monkey(HeadlessBackend& backend, std::uint32_t seed) : backend_(backend), random_(seed) {}

    // Keeps at least `horizon` seconds of input scripted ahead of the clock.
    void keep_scripted(double horizon);
    // Moves the clock on through a quiet stretch (never past scripted input),
    // at most `step` seconds, so that weeks pass without a pass per sixtieth.
    void skip_quiet(double step);
    // Drops the input scripted ahead (the backend's too), so that a new run
    // can begin with input of its own.
    void forget_script();

    const MonkeyTally& tally() const { return tally_; }

private:
    void script_action(double at);
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }

    HeadlessBackend& backend_;
    std::mt19937 random_;
    std::deque<double> times_;  // when the scripted input arrives, in order
    double scripted_until_ = 0.0;
    MonkeyTally tally_;
};
