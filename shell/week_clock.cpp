#include "shell/week_clock.h"

double WeekClock::unwrap(float now) {
    if (started_ && static_cast<double>(now) < static_cast<double>(last_clock_) - kDay / 2) {
        day_offset_ += kDay;
    }
    started_ = true;
    last_clock_ = now;
    return day_offset_ + static_cast<double>(now);
}

void WeekClock::restart(float now, int speed) { deadline_ = unwrap(now) + (61 - speed); }

bool WeekClock::due(float now) { return deadline_ <= unwrap(now); }
