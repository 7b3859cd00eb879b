// SPDX-License-Identifier: GPL-3.0-or-later
#include "colony/random.h"

#include <cmath>
#include <cstring>

void Random::seed_from_clock(float seconds_since_midnight) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &seconds_since_midnight, sizeof bits);
    engine_.seed(bits ^ 0x9E3779B9u);
}

float Random::next() {
    // 24 random bits give every representable step of [0, 1) in single precision.
    return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
}

int Random::d(int n) { return static_cast<int>(std::floor(next() * static_cast<float>(n))) + 1; }
