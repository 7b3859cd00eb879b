// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/island_painter.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/noise.h"
#include "tools/artgen/text_source.h"

namespace {

constexpr int kWidth = kMapColumns * kTile;
constexpr int kHeight = kMapRows * kTile;

using Ramp = std::vector<int>;

std::uint8_t pick(const Ramp& ramp, double v) {
    const int n = static_cast<int>(ramp.size());
    int i = static_cast<int>(std::floor(v * n));
    i = std::clamp(i, 0, n - 1);
    return static_cast<std::uint8_t>(ramp[static_cast<std::size_t>(i)]);
}

// The painter a letter gets; a blank (outside the map) gets none.
struct Grounds {
    const IslandRules& rules;
    std::string of(char letter) const {
        const auto it = rules.ground.find(letter);
        return it == rules.ground.end() ? std::string() : it->second;
    }
    bool is(char letter, const char* painter) const { return of(letter) == painter; }
    // Land is everything above the sea: not cliff, not the menu, not the lane.
    bool land(char letter) const {
        const std::string g = of(letter);
        return !g.empty() && g != "cliff" && g != "menu" && g != "lane";
    }
    bool pathlike(char letter) const { return is(letter, "path") || is(letter, "lane"); }
};

// Ordered dithering between the colours of a ramp: v in [0, 1) moves
// smoothly from the first colour to the last.
std::uint8_t dither(const Ramp& ramp, double v, int x, int y) {
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const double scaled = std::clamp(v, 0.0, 0.9999) * static_cast<double>(ramp.size() - 1);
    const int base = static_cast<int>(scaled);
    const double frac = scaled - base;
    const double threshold = (kBayer[y & 3][x & 3] + 0.5) / 16.0;
    const int i = std::min(base + (frac > threshold ? 1 : 0), static_cast<int>(ramp.size()) - 1);
    return static_cast<std::uint8_t>(ramp[static_cast<std::size_t>(i)]);
}

// Meadow: broad soft patches of the grass greens, dithered, with little
// tufts (a light blade over a dark root) and now and then a flower; the same
// wherever it lies.
std::uint8_t meadow_pixel(const IslandRules& rules, int x, int y) {
    const double patch = fractal_noise(x, y, 48.0, 3, 11);
    std::uint8_t c = dither(rules.ramp("grass"), 0.55 + (patch - 0.5) * 0.62, x, y);
    const double tuft = hash01(x, y, 13);
    if (tuft < 0.018)
        c = static_cast<std::uint8_t>(rules.ramp("grass_light")[0]);
    else if (hash01(x, y - 1, 13) < 0.018)
        c = static_cast<std::uint8_t>(rules.ramp("grass_dark")[0]);
    const double flower = hash01(x / 3, y / 3, 14);
    if (flower < 0.004 && hash01(x, y, 15) < 0.35) {
        const Ramp& flowers = rules.ramp("flowers");
        c = static_cast<std::uint8_t>(flowers[static_cast<std::size_t>(
            hash3(static_cast<std::uint32_t>(x / 3), static_cast<std::uint32_t>(y / 3), 16) % flowers.size())]);
    }
    return c;
}

void paint_meadow_everywhere(Canvas& out, const IslandRules& rules) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) out.set(x, y, meadow_pixel(rules, x, y));
}

// Paths: a band of trodden earth through the tile centre that runs on to the
// tile edge wherever the neighbour is a path too; its rim is ragged and
// darker. Nothing of a path reaches into a neighbouring tile.
void paint_paths(Canvas& out, const IslandMap& map, const IslandRules& rules) {
    const Grounds g{rules};
    auto joins = [&](char l) { return g.pathlike(l) || rules.path_joins.find(l) != std::string::npos; };
    const Ramp& earth = rules.ramp("path");
    const Ramp& rim = rules.ramp("path_rim");
    for (int r = 1; r <= kMapRows; ++r)
        for (int c = 1; c <= kMapColumns; ++c) {
            if (!g.is(map.at(c, r), "path")) continue;
            const bool north = joins(map.at(c, r - 1));
            const bool south = joins(map.at(c, r + 1));
            const bool west = joins(map.at(c - 1, r));
            const bool east = joins(map.at(c + 1, r));
            for (int py = 0; py < kTile; ++py)
                for (int px = 0; px < kTile; ++px) {
                    const int x = (c - 1) * kTile + px;
                    const int y = (r - 1) * kTile + py;
                    const double wobble = fractal_noise(x, y, 6.0, 2, 21) * 2.6 - 1.3;
                    // Distance inside the band: to the band's side edges.
                    const double half = 6.5 + wobble;
                    const double cx = px - 9.5;
                    const double cy = py - 9.5;
                    double inside = -1e9;
                    auto band = [&](bool horizontal, double from, double to) {
                        const double along = horizontal ? cx : cy;
                        const double across = horizontal ? cy : cx;
                        if (along < from || along > to) return;
                        inside = std::max(inside, half - std::abs(across));
                    };
                    band(true, west ? -20 : -half, east ? 20 : half);
                    band(false, north ? -20 : -half, south ? 20 : half);
                    // The centre patch, rounded.
                    inside = std::max(inside, half + 1.0 - std::hypot(cx, cy));
                    if (inside < 0) continue;
                    const double grain = hash01(x, y, 22);
                    std::uint8_t colour;
                    if (inside < 1.2)
                        colour = pick(rim, grain);
                    else
                        colour = dither(earth, 0.42 + (fractal_noise(x, y, 7.0, 2, 23) - 0.5) * 0.45, x, y);
                    if (inside > 2 && hash01(x, y, 24) < 0.03)
                        colour = static_cast<std::uint8_t>(rules.ramp("pebble")[0]);
                    if (inside > 2 && hash01(x - 1, y - 1, 24) < 0.03)
                        colour = static_cast<std::uint8_t>(rules.ramp("pebble")[1]);
                    out.set(x, y, colour);
                }
        }
}

// The lane along the bottom row: a plain strip of sand under a ragged edge
// of meadow, calm enough for the walker to stand out on it.
void paint_lane(Canvas& out, const IslandMap& map, const IslandRules& rules) {
    const Grounds g{rules};
    const Ramp& earth = rules.ramp("lane");
    const Ramp& rim = rules.ramp("path_rim");
    for (int r = 1; r <= kMapRows; ++r)
        for (int c = 1; c <= kMapColumns; ++c) {
            if (!g.is(map.at(c, r), "lane")) continue;
            for (int py = 0; py < kTile; ++py)
                for (int px = 0; px < kTile; ++px) {
                    const int x = (c - 1) * kTile + px;
                    const int y = (r - 1) * kTile + py;
                    const int edge = 2 + static_cast<int>(fractal_noise(x, 0, 5.0, 2, 31) * 2.0);
                    if (py < edge) continue;  // the meadow shows at the top edge
                    std::uint8_t colour = dither(earth, 0.42 + (fractal_noise(x, y, 9.0, 2, 32) - 0.5) * 0.3, x, y);
                    if (py == edge) colour = pick(rim, hash01(x, y, 34));
                    out.set(x, y, colour);
                }
        }
}

// Forest ground (the orchard where Foresters plant): moss and fallen leaves
// in the shade of the woods, darker and browner than the meadow.
void paint_orchard(Canvas& out, const IslandMap& map, const IslandRules& rules) {
    const Grounds g{rules};
    const Ramp& ground = rules.ramp("orchard");
    const Ramp& litter = rules.ramp("litter");
    for (int r = 1; r <= kMapRows; ++r)
        for (int c = 1; c <= kMapColumns; ++c) {
            if (!g.is(map.at(c, r), "orchard")) continue;
            for (int py = 0; py < kTile; ++py)
                for (int px = 0; px < kTile; ++px) {
                    const int x = (c - 1) * kTile + px;
                    const int y = (r - 1) * kTile + py;
                    std::uint8_t colour = dither(ground, 0.5 + (fractal_noise(x, y, 26.0, 3, 41) - 0.5) * 0.7, x, y);
                    // Fallen leaves: little clusters of two or three pixels.
                    if (hash01(x / 2, y / 2, 43) < 0.06 && hash01(x, y, 44) < 0.55)
                        colour = pick(litter, hash01(x / 2, y / 2, 45));
                    out.set(x, y, colour);
                }
        }
}

// Distance from a pixel to the nearest pixel of a land tile, with the
// direction from that land pixel to this one.
struct Coast {
    double distance = 1e9;
    double nx = 0, ny = 0;
};

Coast coast_at(const IslandMap& map, const Grounds& g, int x, int y) {
    Coast best;
    const int c0 = x / kTile + 1;
    const int r0 = y / kTile + 1;
    for (int r = r0 - 3; r <= r0 + 3; ++r)
        for (int c = c0 - 3; c <= c0 + 3; ++c) {
            if (!g.land(map.at(c, r))) continue;
            const double lx = std::clamp(static_cast<double>(x), (c - 1) * kTile - 0.5, c * kTile - 0.5);
            const double ly = std::clamp(static_cast<double>(y), (r - 1) * kTile - 0.5, r * kTile - 0.5);
            const double d = std::hypot(x - lx, y - ly);
            if (d < best.distance) {
                best.distance = d;
                best.nx = d > 0 ? (x - lx) / d : 0;
                best.ny = d > 0 ? (y - ly) / d : 0;
            }
        }
    return best;
}

// Cliffs: a ragged grass lip, then the rock face dropping to the sea, taller
// where it faces the viewer (south), with strata and a line of surf at its
// foot; beyond, the sea darkens with depth and carries a few wave glints.
void paint_cliffs(Canvas& out, const IslandMap& map, const IslandRules& rules) {
    const Grounds g{rules};
    const Ramp& rock = rules.ramp("rock");
    const Ramp& sea = rules.ramp("sea");
    const Ramp& foam = rules.ramp("foam");
    const Ramp& glint = rules.ramp("glint");
    const Ramp& lip = rules.ramp("cliff_lip");
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (!g.is(map.at_pixel(x, y), "cliff")) continue;
            const Coast coast = coast_at(map, g, x, y);
            const double rag = fractal_noise(x, y, 9.0, 3, 51);
            const double bay = fractal_noise(x, y, 34.0, 2, 59);
            const double d = coast.distance - 1.0 - rag * 4.0 - std::max(0.0, bay - 0.35) * 30.0;
            const double facing_south = std::max(0.0, coast.ny);
            const double face = 6.0 + 16.0 * facing_south + 4.0 * std::max(0.0, coast.nx);
            std::uint8_t colour;
            if (d < 0.0) {
                colour = meadow_pixel(rules, x, y);
            } else if (d < 1.5) {
                colour = pick(lip, hash01(x, y, 52));
            } else if (d < 1.5 + face) {
                // Light comes from the upper left: faces turned that way are lighter.
                const double light = 0.55 - 0.3 * coast.nx - 0.15 * coast.ny;
                const double depth = (d - 1.5) / face;  // darker towards the foot
                const double strata = std::sin((y + rag * 6.0) * 1.3) * 0.12;
                double v = light - depth * 0.35 + strata + (hash01(x, y, 53) - 0.5) * 0.25;
                colour = pick(rock, v);
                if (hash01(x / 2, y, 54) < 0.02) colour = static_cast<std::uint8_t>(rock[0]);  // cracks
            } else if (d < 1.5 + face + 2.5 + rag * 2.0) {
                colour = pick(foam, hash01(x, y, 55));
            } else {
                const double deep = std::min(1.0, (d - face - 4.0) / 34.0);
                const double swell = fractal_noise(x * 0.6, y * 1.6, 10.0, 2, 56);
                colour = pick(sea, 1.0 - deep * 0.75 - (swell - 0.5) * 0.35);
                // Wave glints: short horizontal dashes.
                const int band = (y + static_cast<int>(swell * 8)) / 5;
                if (hash01(x / 6, band, 57) < 0.07 && (y % 5) == 0) colour = pick(glint, hash01(x, y, 58));
            }
            out.set(x, y, colour);
        }
}

// The forest: a floor of dark undergrowth, then hand-drawn crowns scattered
// on a jittered grid, drawn from the back to the front. A crown is only put
// where it lies wholly on forest tiles, so the forest's edge is ragged but
// never spills onto a neighbouring tile.
void paint_forest(Canvas& out, const IslandMap& map, const IslandRules& rules, const SpriteLibrary& sprites) {
    const Grounds g{rules};
    auto forest = [&](char l) { return g.is(l, "forest"); };
    const Ramp& floor = rules.ramp("forest_floor");
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (!forest(map.at_pixel(x, y))) continue;
            // Near the forest's edge the meadow shows between the trees.
            const Coast open = [&] {
                Coast best;
                const int c0 = x / kTile + 1, r0 = y / kTile + 1;
                for (int r = r0 - 1; r <= r0 + 1; ++r)
                    for (int c = c0 - 1; c <= c0 + 1; ++c) {
                        const char l = map.at(c, r);
                        if (forest(l) || l == ' ' || g.is(l, "menu")) continue;
                        const double lx = std::clamp(static_cast<double>(x), (c - 1) * kTile - 0.5, c * kTile - 0.5);
                        const double ly = std::clamp(static_cast<double>(y), (r - 1) * kTile - 0.5, r * kTile - 0.5);
                        best.distance = std::min(best.distance, std::hypot(x - lx, y - ly));
                    }
                return best;
            }();
            if (open.distance < 4.0 + fractal_noise(x, y, 6.0, 2, 61) * 3.0) continue;  // meadow stays
            out.set(x, y, pick(floor, fractal_noise(x, y, 6.0, 2, 62) * 0.6 + hash01(x, y, 63) * 0.4));
        }

    if (rules.forest_crowns.empty()) return;
    struct Placed {
        int x, y;
        const Canvas* crown;
    };
    std::vector<Canvas> crowns;
    for (const std::string& name : rules.forest_crowns) crowns.push_back(sprites.canvas(name));
    std::vector<Placed> placed;
    const int s = rules.forest_spacing;
    for (int gy = -1; gy * s < kHeight + s; ++gy)
        for (int gx = -1; gx * s < kWidth + s; ++gx) {
            const int jx = static_cast<int>(hash01(gx, gy, 64) * s * 0.8);
            const int jy = static_cast<int>(hash01(gx, gy, 65) * s * 0.8);
            const int cx = gx * s + jx + ((gy & 1) ? s / 2 : 0);
            const int cy = gy * s + jy;
            const Canvas& crown = crowns[static_cast<std::size_t>(
                hash3(static_cast<std::uint32_t>(gx), static_cast<std::uint32_t>(gy), 66) % crowns.size())];
            const int x0 = cx - crown.width / 2;
            const int y0 = cy - crown.height / 2;
            bool fits = true;
            for (int k = 0; k < 4 && fits; ++k) {
                const int px = x0 + ((k & 1) ? crown.width - 1 : 0);
                const int py = y0 + ((k & 2) ? crown.height - 1 : 0);
                const char l = map.at_pixel(std::clamp(px, 0, kWidth - 1), std::clamp(py, 0, kHeight - 1));
                // A crown may run off the picture's edge, not onto another tile.
                if (!forest(l)) fits = false;
            }
            if (fits) placed.push_back(Placed{x0, y0, &crown});
        }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.y < b.y; });
    for (const Placed& p : placed) out.blit(*p.crown, p.x, p.y, 15);
}

// Rocks and a boat on the deep sea: at most one on each square of a coarse
// grid, where the whole sprite lies on cliff tiles well away from the coast.
void paint_sea_things(Canvas& out, const IslandMap& map, const IslandRules& rules, const SpriteLibrary& sprites) {
    if (rules.sea_things.empty()) return;
    const Grounds g{rules};
    const int s = rules.sea_spacing;
    for (int gy = 0; gy * s < kHeight; ++gy)
        for (int gx = 0; gx * s < kWidth; ++gx) {
            if (hash01(gx, gy, 81) > 0.45) continue;
            const std::size_t which =
                hash3(static_cast<std::uint32_t>(gx), static_cast<std::uint32_t>(gy), 82) % rules.sea_things.size();
            const Canvas thing = sprites.canvas(rules.sea_things[which]);
            const int x0 = gx * s + static_cast<int>(hash01(gx, gy, 83) * (s - thing.width));
            const int y0 = gy * s + static_cast<int>(hash01(gx, gy, 84) * (s - thing.height));
            bool deep = true;
            for (int y = y0 - 1; y <= y0 + thing.height && deep; ++y)
                for (int x = x0 - 1; x <= x0 + thing.width && deep; ++x) {
                    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || !g.is(map.at_pixel(x, y), "cliff"))
                        deep = false;
                    else if (coast_at(map, g, x, y).distance < 24.0)
                        deep = false;
                }
            if (deep) out.blit(thing, x0, y0, 15);
        }
}

// Landmarks: each sprite is centred on the block of tiles that carries its
// letter and must fit inside it.
void paint_landmarks(Canvas& out, const IslandMap& map, const IslandRules& rules, const SpriteLibrary& sprites) {
    for (const auto& [letter, name] : rules.landmarks) {
        int c1 = kMapColumns + 1, r1 = kMapRows + 1, c2 = 0, r2 = 0;
        for (int r = 1; r <= kMapRows; ++r)
            for (int c = 1; c <= kMapColumns; ++c)
                if (map.at(c, r) == letter) {
                    c1 = std::min(c1, c), r1 = std::min(r1, r), c2 = std::max(c2, c), r2 = std::max(r2, r);
                }
        if (c2 == 0) throw SourceError(std::string("the map has no tile '") + letter + "' for the landmark " + name);
        const Canvas sprite = sprites.canvas(name);
        const int bw = (c2 - c1 + 1) * kTile, bh = (r2 - r1 + 1) * kTile;
        if (sprite.width > bw || sprite.height > bh)
            throw SourceError("landmark " + name + " is larger than its block of tiles");
        out.blit(sprite, (c1 - 1) * kTile + (bw - sprite.width) / 2, (r1 - 1) * kTile + (bh - sprite.height) / 2, 15);
    }
}

}  // namespace

Canvas paint_meadow(const IslandRules& rules, int width, int height, int seed_x, int seed_y) {
    Canvas out(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.set(x, y, meadow_pixel(rules, x + seed_x, y + seed_y));
    return out;
}

Canvas paint_island(const IslandMap& map, const IslandRules& rules, const SpriteLibrary& sprites) {
    for (int r = 1; r <= kMapRows; ++r)
        for (int c = 1; c <= kMapColumns; ++c)
            if (!rules.ground.count(map.at(c, r)))
                throw SourceError(std::string("island rules: no ground for the map letter '") + map.at(c, r) + "'");
    Canvas out(kWidth, kHeight, 0);
    paint_meadow_everywhere(out, rules);
    paint_orchard(out, map, rules);
    paint_paths(out, map, rules);
    paint_lane(out, map, rules);
    paint_cliffs(out, map, rules);
    paint_sea_things(out, map, rules, sprites);
    paint_forest(out, map, rules, sprites);
    paint_landmarks(out, map, rules, sprites);
    return out;
}
