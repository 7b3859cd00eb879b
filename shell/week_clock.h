// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real-time week clock: a week lasts 61 - speed seconds of real time.
// It runs on the kit's monotonic clock, not on the time of day, so a wall
// clock set back or forward (the end of daylight saving, a correction from
// the network) or midnight neither stalls the game nor skips weeks.

class WeekClock {
public:
    // Sets the next deadline 61 - speed seconds after now (monotonic seconds).
    void restart(double now, int speed);
    // True when the deadline has been reached.
    bool due(double now) const;

private:
    double deadline_ = 0.0;
};
