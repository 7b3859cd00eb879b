// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's one random source: uniform reals in [0, 1) and the draw
// d(n) = INT(r * n) + 1. Seeded from the clock in the game, from a given
// seed in tests and in the simulator.

#include <cstdint>
#include <random>

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}

    void seed(std::uint32_t seed) { engine_.seed(seed); }
    // Seeds from the clock's seconds since midnight (every new game differs).
    void seed_from_clock(float seconds_since_midnight);

    // Uniform in [0, 1), single precision as the game's arithmetic uses it.
    float next();
    // A whole number 1..n, each equally likely.
    int d(int n);

private:
    std::mt19937 engine_;
};
