// SPDX-License-Identifier: GPL-3.0-or-later
// ostmere-sim: runs the game's weekly turn without a window, for balance
// studies and for testing the rules end to end. Prints one line after each
// new year and one at the end, then "lost", "won" or "running".

#include <cstdio>
#include <exception>
#include <string>

#include "colony/colony_state.h"
#include "colony/island_map.h"
#include "colony/new_game.h"
#include "colony/random.h"
#include "colony/saved_game.h"
#include "colony/weekly_turn.h"
#include "files/held_signals.h"
#include "tools/ostmere_sim/beside_program.h"
#include "tools/ostmere_sim/sim_options.h"
#include "tools/ostmere_sim/study.h"

namespace {

constexpr int kBadInput = 2;
constexpr int kCannotWrite = 1;
constexpr int kInternalFailure = 3;

void print_state_line(const ColonyState& s, int births, int deaths) {
    std::printf(
        "year=%d week=%d women=%d births=%d deaths=%d rocks=%d wood=%d fruit=%d grain=%d water=%d "
        "cotton=%d clothes=%d tools=%d\n",
        s.year, s.week, s.women_count, births, deaths, s.rocks, s.wood, s.fruit, s.grain, s.water, s.cotton, s.clothes,
        s.tools);
}

// Acknowledges every year panel at once, printing its figures instead.
class YearLinePrinter final : public TurnView {
public:
    void year_report(const ColonyState& state, int births, int deaths) override {
        print_state_line(state, births, deaths);
    }
};

int fail(const std::string& message) {
    std::fprintf(stderr, "ostmere-sim: %s\n", message.c_str());
    return kBadInput;
}

const char* result_word(TurnResult result) {
    switch (result) {
    case TurnResult::Lost: return "lost";
    case TurnResult::Won: return "won";
    case TurnResult::Running: break;
    }
    return "running";
}

int run(int argc, char** argv) {
    const auto parsed = parse_sim_options(argc, argv);
    if (const auto* error = std::get_if<std::string>(&parsed)) return fail(*error);
    const SimOptions& options = std::get<SimOptions>(parsed);
    if (options.help || options.version) {
        return put_answer(kSimText.program, options.help ? "usage" : "version",
                          options.help
                              ? usage_text(kSimText.program, kSimText.synopsis, kSimText.description, kSimOptionSpecs)
                              : version_text(kSimText.program) + "\n");
    }

    ColonyState state;
    Random random(options.seed);
    if (options.load) {
        // The player's files are left as they are: an empty one is refused, not removed.
        if (std::string why; !load_game(*options.load, state, EmptySave::Keep, why)) {
            return fail("cannot load the saved game: " + why);
        }
    } else {
        const std::string map_path = options.map.value_or(beside_program("OSTMERE.MAP"));
        TerrainMap map;
        if (const std::string why = read_island_map(map_path, map); !why.empty()) {
            return fail("cannot read the island map '" + map_path + "': " + why);
        }
        start_new_game(state, map, random);
    }

    YearLinePrinter view;
    TurnResult result = TurnResult::Running;
    for (std::int64_t week = 0; week < options.weeks && result == TurnResult::Running; ++week) {
        result = weekly_turn(state, random, view);
    }
    print_state_line(state, 0, 0);
    std::printf("%s\n", result_word(result));
    std::fflush(stdout);

    if (std::string why; options.save && !save_game(state, *options.save, why)) {
        std::fprintf(stderr, "ostmere-sim: %s\n", why.c_str());
        return kCannotWrite;
    }
    return 0;
}

}  // namespace

// Nothing thrown may end the program unexplained: a failure the code did not
// foresee (memory exhausted, say) still ends with one line and a status.
int main(int argc, char** argv) {
    ignore_file_size_signal();  // a file-size limit is a full disk, not the end
    try {
        if (argc > 1 && std::string(argv[1]) == "study") return run_study(argc - 1, argv + 1);
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ostmere-sim: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "ostmere-sim: an unknown failure\n");
    }
    return kInternalFailure;
}
