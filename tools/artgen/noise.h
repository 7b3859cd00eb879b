// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Deterministic per-pixel noise: the same picture on every build, and the same
// texture on every tile of a kind wherever it lies (seeded by its position).

#include <cstdint>

constexpr std::uint32_t hash3(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x85ebca6bu;
    h ^= h >> 16;
    h *= 0xc2b2ae35u;
    h ^= h >> 15;
    return h;
}

// Uniform in [0, 1).
constexpr double hash01(int x, int y, std::uint32_t seed) {
    return static_cast<double>(hash3(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) >> 8) /
           16777216.0;
}

// Smooth value noise in [0, 1) with features about `cell` pixels wide.
double value_noise(double x, double y, double cell, std::uint32_t seed);

// Sum of octaves of value_noise, normalised to [0, 1).
double fractal_noise(double x, double y, double cell, int octaves, std::uint32_t seed);
