// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/week_clock.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct WeekLength {
    int speed;
    double seconds;
};

void PrintTo(const WeekLength& c, std::ostream* out) { *out << "speed " << c.speed << ", " << c.seconds << " s"; }

class WeekClockLength : public testing::TestWithParam<WeekLength> {};

TEST_P(WeekClockLength, WeekLastsSixtyOneMinusSpeedSeconds) {
    const WeekLength c = GetParam();
    WeekClock clock;
    clock.restart(1000.0, c.speed);
    EXPECT_FALSE(clock.due(1000.0 + c.seconds - 0.25));
    EXPECT_TRUE(clock.due(1000.0 + c.seconds));
}

INSTANTIATE_TEST_SUITE_P(Speeds, WeekClockLength,
                         testing::Values(WeekLength{30, 31.0}, WeekLength{60, 1.0}, WeekLength{1, 60.0}),
                         [](const testing::TestParamInfo<WeekLength>& info) {
                             return "Speed" + std::to_string(info.param.speed);
                         });

TEST(WeekClock, LongAbsenceGivesOneDueDeadline) {
    // Five minutes in a screen: the deadline is long past, and after the turn
    // the next week is a full week away again.
    WeekClock clock;
    clock.restart(100.0, 30);
    EXPECT_TRUE(clock.due(400.0));
    clock.restart(400.0, 30);
    EXPECT_FALSE(clock.due(430.0));
    EXPECT_TRUE(clock.due(431.0));
}

TEST(WeekClock, FastForwardShrinksTheWeekAndWhatIsLeftOfIt) {
    WeekClock clock;
    clock.set_times(0.0, 16);
    clock.restart(0.0, 30);  // 31 s / 16
    EXPECT_FALSE(clock.due(1.9));
    EXPECT_TRUE(clock.due(31.0 / 16));
    // Back to the normal pace halfway through: the half left takes its 15.5 s.
    clock.set_times(31.0 / 32, 1);
    EXPECT_FALSE(clock.due(31.0 / 32 + 15.4));
    EXPECT_TRUE(clock.due(31.0 / 32 + 15.5));
    EXPECT_EQ(clock.times(), 1);
}

}  // namespace
