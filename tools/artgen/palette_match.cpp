// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/palette_match.h"

#include <algorithm>
#include <array>

#include "kit/vga_palette.h"

namespace {

// The first 248 colours: the last eight are black again.
constexpr int kUsable = 248;

int nearest_colour(double r, double g, double b) {
    int best = 0;
    double best_d = 1e18;
    for (int i = 0; i < kUsable; ++i) {
        if (i == 15) continue;  // keep the transparent white out of reduced art
        const VgaColour& c = kVgaPalette[static_cast<std::size_t>(i)];
        // Weighted towards green, as the eye is.
        const double dr = (r - c.r) * 0.30, dg = (g - c.g) * 0.59, db = (b - c.b) * 0.11;
        const double d = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lowest index when two entries are equally near.
        if (d < best_d) best_d = d, best = i;
    }
    return best;
}

}  // namespace

Canvas reduce_picture(const Canvas& source, int width, int height) {
    Canvas out(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Each output pixel covers a half-open block of the source: going from 320 to 100
            // columns, x = 1 covers columns 3 to 5. When enlarging, both ends can be equal, so max
            // widens the block to one pixel; otherwise n would stay 0 and the mean would divide by
            // it.
            const int sx1 = x * source.width / width, sx2 = std::max(sx1 + 1, (x + 1) * source.width / width);
            const int sy1 = y * source.height / height, sy2 = std::max(sy1 + 1, (y + 1) * source.height / height);
            double r = 0, g = 0, b = 0;
            int n = 0;
            for (int sy = sy1; sy < sy2; ++sy)
                for (int sx = sx1; sx < sx2; ++sx) {
                    // The mean is taken over colour components, since the mean of palette indices
                    // would be an unrelated colour.
                    const VgaColour& c = kVgaPalette[source.at(sx, sy)];
                    r += c.r, g += c.g, b += c.b, ++n;
                }
            out.set(x, y, static_cast<std::uint8_t>(nearest_colour(r / n, g / n, b / n)));
        }
    return out;
}
