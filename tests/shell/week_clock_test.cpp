#include "shell/week_clock.h"

#include <gtest/gtest.h>

namespace {

struct WeekLength {
    int speed;
    float seconds;
};

class WeekClockLength : public testing::TestWithParam<WeekLength> {};

TEST_P(WeekClockLength, WeekLastsSixtyOneMinusSpeedSeconds) {
    const WeekLength c = GetParam();
    WeekClock clock;
    clock.restart(1000.0f, c.speed);
    EXPECT_FALSE(clock.due(1000.0f + c.seconds - 0.25f));
    EXPECT_TRUE(clock.due(1000.0f + c.seconds));
}

INSTANTIATE_TEST_SUITE_P(Speeds, WeekClockLength,
                         testing::Values(WeekLength{30, 31.0f}, WeekLength{60, 1.0f}, WeekLength{1, 60.0f}));

TEST(WeekClock, DeadlineSetBeforeMidnightFallsDueAfterIt) {
    WeekClock clock;
    clock.restart(86390.0f, 30);  // due 21 seconds into the new day
    EXPECT_FALSE(clock.due(86399.0f));
    EXPECT_FALSE(clock.due(5.0f));
    EXPECT_FALSE(clock.due(20.5f));
    EXPECT_TRUE(clock.due(21.0f));
}

TEST(WeekClock, WeeksKeepTheirLengthAfterMidnight) {
    WeekClock clock;
    clock.restart(86000.0f, 30);
    EXPECT_TRUE(clock.due(86031.0f));
    clock.restart(86390.0f, 30);
    EXPECT_TRUE(clock.due(21.0f));
    clock.restart(21.0f, 30);
    EXPECT_FALSE(clock.due(51.0f));
    EXPECT_TRUE(clock.due(52.0f));
}

TEST(WeekClock, LongAbsenceGivesOneDueDeadline) {
    // Five minutes in a screen: the deadline is long past, and after the turn
    // the next week is a full week away again.
    WeekClock clock;
    clock.restart(100.0f, 30);
    EXPECT_TRUE(clock.due(400.0f));
    clock.restart(400.0f, 30);
    EXPECT_FALSE(clock.due(430.0f));
    EXPECT_TRUE(clock.due(431.0f));
}

}  // namespace
