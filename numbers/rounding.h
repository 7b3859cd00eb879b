// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's two ways of turning a real into a whole number, shared by the
// simulation and the screens: INT() takes the largest integer not above the
// value, nearest() rounds to the nearest integer with a half going to the even
// neighbour (2.5 gives 2, 3.5 gives 4). Both expect |v| below 2^62.

#include <cstdint>

#include "numbers/floor_div.h"

constexpr std::int64_t int_floor(double v) {
    const auto truncated = static_cast<std::int64_t>(v);  // toward zero
    return static_cast<double>(truncated) > v ? truncated - 1 : truncated;
}

constexpr std::int64_t nearest(double v) {
    const std::int64_t below = int_floor(v);
    const double fraction = v - static_cast<double>(below);  // exact for any finite double
    if (fraction > 0.5) return below + 1;
    if (fraction < 0.5) return below;
    return below % 2 == 0 ? below : below + 1;
}

// The same two roundings of the exact ratio a / b (b > 0) in whole numbers
// (floor_div: numbers/floor_div.h). The weekly turn works its ratios out this
// way, so a result that is exactly whole (20 Doctors / 30 women x 6 = 4) is
// never taken as a hair below it.

constexpr std::int64_t nearest_div(std::int64_t a, std::int64_t b) {
    const std::int64_t below = floor_div(a, b);
    const std::int64_t twice_rest = 2 * (a - below * b);  // 0 .. 2b - 2
    if (twice_rest > b) return below + 1;
    if (twice_rest < b) return below;
    return below % 2 == 0 ? below : below + 1;
}
