// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A reader who knows nothing, let loose on the help viewer: topics chosen by
// click and by key, the arrows clicked and held down for long stretches (so
// that the page reaches both ends of every text), clicks and right clicks
// anywhere, moves, stray keys, and now and then Quit or Escape. The input is
// scripted ahead on the headless backend so that every poll has something
// coming; quiet stretches between bursts are skipped, never a held button.

#include <cstdint>
#include <deque>
#include <random>

#include "helpview/viewer_layout.h"
#include "kit/backends/headless_backend.h"

struct ViewerMonkeyTally {
    long topic_clicks = 0;  // on the three topic buttons
    long topic_keys = 0;    // their hot keys, either case
    long down_clicks = 0;
    long up_clicks = 0;
    long long_holds = 0;    // of those, held for a second or more
    long thumb_clicks = 0;  // on the scroll track, where the thumb may be
    long clicks = 0;        // anywhere on the screen
    long right_clicks = 0;  // of all the clicks above, with the right button
    long arrow_keys = 0;    // Up and Down
    long stray_keys = 0;
    long moves = 0;
    long quits = 0;  // Quit clicked, Q or Escape typed
};

class ViewerMonkey {
public:
    ViewerMonkey(HeadlessBackend& backend, std::uint32_t seed) : backend_(backend), random_(seed) {}

    // Keeps at least `horizon` seconds of input scripted ahead of the clock.
    void keep_scripted(double horizon);
    // Moves the clock on through a quiet stretch, at most `step` seconds and
    // never into scripted input nor while a button is held down.
    void skip_quiet(double step);

    const ViewerMonkeyTally& tally() const { return tally_; }

private:
    struct Busy {
        double from = 0.0;
        double to = 0.0;  // a press until its release; a key or a move is an instant
    };
    // Scripts one action at `at`; returns when it is over.
    double script_action(double at);
    // A click of either button somewhere in the area, now and then held
    // for up to long_hold_max seconds.
    double click(double at, const viewer_layout::Box& area, double long_hold_max);
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }

    HeadlessBackend& backend_;
    std::mt19937 random_;
    std::deque<Busy> busy_;  // the scripted input still to come, in order
    double scripted_until_ = 0.0;
    ViewerMonkeyTally tally_;
};
