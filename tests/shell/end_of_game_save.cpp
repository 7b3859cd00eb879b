// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a saved game one new year short of the end, at the fastest speed, for
// the tests that play a game to its end in a window: "lost" holds one girl of
// twenty at health 0, who dies at the new year; "won" holds 500 healthy women
// too young to give birth, who all live to see it.
// Usage: end_of_game_save lost|won PATH
#include <cstdio>
#include <string>

#include "colony/new_game.h"
#include "colony/saved_game.h"
#include "tests/colony/colony_fixtures.h"

int main(int argc, char** argv) {
    const std::string end = argc == 3 ? argv[1] : "";
    if (end != "lost" && end != "won") {
        std::fprintf(stderr, "usage: end_of_game_save lost|won PATH\n");
        return 2;
    }
    Random random(1);
    ColonyState state;
    start_new_game(state, fixture_map(), random);
    state.week = 52;
    state.speed = 60;
    state.fruit = state.grain = state.water = state.clothes = 100000;
    const int founders = state.women_count;
    state.women_count = end == "lost" ? 1 : kMaxWomen;
    for (int i = 1; i <= state.women_count; ++i) {
        Woman& woman = state.women[static_cast<std::size_t>(i)];
        woman = state.women[static_cast<std::size_t>((i - 1) % founders + 1)];
        woman.age = 20;
        woman.years_since_birth = 0;
        woman.health = end == "lost" ? 0 : 10;
    }
    std::string why;
    if (!save_game(state, argv[2], why)) {
        std::fprintf(stderr, "end_of_game_save: %s\n", why.c_str());
        return 1;
    }
    return 0;
}
