// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-number division rounding toward minus infinity, for any signs
// (C++ division rounds toward zero): INT(a / b) without going through a
// real. The pointer's mapping into the picture, the tile grid and the weekly
// turn's ratios all divide this way. b must not be 0.

#include <cstdint>

constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;  // toward zero
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
