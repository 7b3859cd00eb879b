// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the fuzz target's seed corpus: saves of a new game, of a new game at
// the year's end, of a full colony, of the stable colony and of varied valid
// colonies. Usage: make_seed_corpus FOLDER

#include <cstdio>
#include <fstream>
#include <string>

#include "colony/new_game.h"
#include "colony/saved_game.h"
#include "tests/colony/colony_fixtures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seed_corpus FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    int written = 0;
    const auto write = [&](const ColonyState& state) {
        std::ofstream(folder + "/seed-" + std::to_string(++written) + ".sav", std::ios::binary)
            << saved_game_text(state);
    };
    ColonyState game;
    Random random(1);
    start_new_game(game, fixture_map(), random);
    write(game);
    game.week = 52;
    game.birth_rate = 1.0f - 0.1f * 9;
    write(game);
    write(full_colony(3));
    write(stable_colony());
    for (int i = 0; i < 6; ++i) write(random_valid_colony(random));
    return 0;
}
