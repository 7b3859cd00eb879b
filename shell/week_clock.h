#pragma once
// The real-time week clock: a week lasts 61 - speed seconds. The clock reads
// seconds since midnight; the deadline is kept on a running time line that
// carries across midnight, so a run that spans midnight keeps weeks of the
// same length.

class WeekClock {
public:
    // Sets the next deadline 61 - speed seconds after now.
    void restart(float now, int speed);
    // True when the deadline has been reached.
    bool due(float now);

    static constexpr double kDay = 86400.0;

private:
    // Seconds on the running time line; a clock that went back by more than
    // half a day has passed midnight.
    double unwrap(float now);

    double deadline_ = 0.0;
    double day_offset_ = 0.0;
    float last_clock_ = 0.0f;
    bool started_ = false;
};
