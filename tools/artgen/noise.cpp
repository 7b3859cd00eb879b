// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/noise.h"

#include <cmath>

namespace {
// Computes noise that depends on nothing but position, cell size and seed. value_noise hashes the
// four corners of a grid cell and blends them by weights from smooth(), whose slope is zero at 0
// and 1, so no crease shows at cell borders. fractal_noise adds layers of it, halving cell and
// weight each time.
double smooth(double t) { return t * t * (3.0 - 2.0 * t); }
}  // namespace

double value_noise(double x, double y, double cell, std::uint32_t seed) {
    const double fx = x / cell;
    const double fy = y / cell;
    // A plain cast would round towards zero; floor puts -0.5 in cell -1 with fraction 0.5.
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    const double tx = smooth(fx - ix);
    const double ty = smooth(fy - iy);
    const double a = hash01(ix, iy, seed);
    const double b = hash01(ix + 1, iy, seed);
    const double c = hash01(ix, iy + 1, seed);
    const double d = hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double fractal_noise(double x, double y, double cell, int octaves, std::uint32_t seed) {
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * value_noise(x, y, cell, seed + static_cast<std::uint32_t>(o) * 7919u);
        total += weight;
        weight *= 0.5;
        cell *= 0.5;
    }
    return sum / total;
}
