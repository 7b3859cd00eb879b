// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "colony/wrapping.h"
#include "numbers/rounding.h"

namespace {

// Both expected results are whole numbers: floor goes toward minus infinity, and nearest sends an
// exact half to the even neighbour.
struct RealCase {
    double value;
    std::int64_t floor;
    std::int64_t nearest;
};

TEST(Rounding, IntFloorsAndNearestRoundsHalfToEven) {
    // Negative halves tell flooring from truncation: -2.5 floors to -3, yet its nearest even whole
    // is -2. The 1e12 case needs a result wider than 32 bits.
    const RealCase cases[] = {
        {2.5, 2, 2},    {3.5, 3, 4},
        {-2.5, -3, -2}, {-0.5, -1, 0},
        {0.5, 0, 0},    {1.5, 1, 2},
        {4.67, 4, 5},   {-3.2, -4, -3},
        {7.0, 7, 7},    {68.5, 68, 68},
        {67.5, 67, 68}, {0.49999999, 0, 0},
        {-7.0, -7, -7}, {1e12 + 0.5, 1000000000000, 1000000000000},
    };
    for (const RealCase& c : cases) {
        EXPECT_EQ(int_floor(c.value), c.floor) << c.value;
        EXPECT_EQ(nearest(c.value), c.nearest) << c.value;
    }
}

struct RatioCase {
    std::int64_t a, b;
    std::int64_t floor;
    std::int64_t nearest;
};

TEST(Rounding, RatiosRoundExactly) {
    // Plain C++ division truncates -7 / 3 to -2, so the floor of -3 needs a correction for
    // negative remainders; b is positive throughout.
    const RatioCase cases[] = {
        {2055, 30, 68, 68},  // 61 tools + 7.5: the half goes to the even whole
        {2025, 30, 67, 68},  // 60 + 7.5
        {140, 30, 4, 5},     // 4.67
        {7, 2, 3, 4},       {5, 2, 2, 2}, {-5, 2, -3, -2}, {-7, 3, -3, -2}, {120, 30, 4, 4}, {0, 7, 0, 0},
    };
    for (const RatioCase& c : cases) {
        EXPECT_EQ(floor_div(c.a, c.b), c.floor) << c.a << "/" << c.b;
        EXPECT_EQ(nearest_div(c.a, c.b), c.nearest) << c.a << "/" << c.b;
    }
}

TEST(Rounding, FieldsWrapLikeTheirWidths) {
    EXPECT_EQ(wrap16(32768), -32768);
    EXPECT_EQ(wrap16(-32769), 32767);
    EXPECT_EQ(wrap16(12), 12);
    // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int
    // literal.
    EXPECT_EQ(wrap32(2147483648LL), -2147483647 - 1);
    EXPECT_EQ(wrap32(-5), -5);
}

}  // namespace
