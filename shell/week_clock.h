// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real-time week clock: a week lasts 61 - speed seconds of real time.
// It runs on the kit's monotonic clock, not on the time of day, so a wall
// clock set back or forward (the end of daylight saving, a correction from
// the network) or midnight neither stalls the game nor skips weeks.
// Fast forward shortens the week by the same factor as the loop's retrace
// wait, so a week keeps its number of main-loop passes.

// How many times faster the whole clock runs while fast forward is on: a
// year at the top speed in about three seconds, the walkers still seen to walk.
inline constexpr int kFastForwardTimes = 16;

class WeekClock {
public:
    // Sets the next deadline (61 - speed) / times seconds after now (monotonic seconds).
    void restart(double now, int speed);
    // True when the deadline has been reached.
    bool due(double now) const;
    // A new fast forward factor (1: the normal pace); what is left of the
    // week shrinks or grows with it.
    void set_times(double now, int times);
    int times() const { return times_; }

private:
    double deadline_ = 0.0;
    int times_ = 1;
};
