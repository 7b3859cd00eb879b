// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Storing a result into one of the game's fixed-width fields: integers are
// signed 16-bit and stocks signed 32-bit, so a value that leaves the range
// wraps around the way those types do (C++20 defines the conversion as modular).
// The turn computes in 64 bits and stores through these.

#include <cstdint>

constexpr std::int16_t wrap16(std::int64_t v) { return static_cast<std::int16_t>(v); }
constexpr std::int32_t wrap32(std::int64_t v) { return static_cast<std::int32_t>(v); }

// A count that only goes up (an age, the year) stops at the largest value a
// saved game holds: wrapping to a negative number would make a colony its
// own save refuses.
constexpr std::int16_t count_up16(std::int16_t v, std::int64_t largest) {
    return v >= largest ? static_cast<std::int16_t>(largest) : static_cast<std::int16_t>(v + 1);
}
