// SPDX-License-Identifier: GPL-3.0-or-later
// The monkey plays the whole game on the headless backend for two hundred
// game years (fifty under the sanitizers; new games are started when one
// ends): every menu
// button, every screen, placements, sorts, occupations, settings, Save and
// Load. After every weekly turn the colony must still hold together, the
// pointer must be shown whenever the map runs, and every end must leave the
// game folder with only the pack and the saved game.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "lifecycle/datapack/data_pack.h"
#include "shell/game_run.h"
#include "tests/shell/game_folder.h"
#include "tests/soak/colony_invariants.h"
#include "tests/soak/monkey.h"
#include "tests/soak/soak_recording.h"

namespace {

std::uint32_t soak_seed() {
    const char* text = std::getenv("OSTMERE_SOAK_SEED");
    return text != nullptr ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : 20261221u;
}

struct SoakRecord {
    int years = 0;
    int weeks = 0;
    int games = 0;
    long passes = 0;
    long modal_passes = 0;  // passes during which a screen or panel was open
};

bool only_pack_and_save(const ScratchGameFolder& folder) {
    for (const std::string& name : folder.names()) {
        if (name != kDataPackFile && name != "OSTMERE.SAV") return false;
    }
    return true;
}

}  // namespace

TEST(GameSoak, YearsOfRandomPlayKeepTheColonyWhole) {
    ScratchGameFolder folder{"soak"};
    if (!folder.enter()) GTEST_SKIP() << "no data pack built at " << OSTMERE_PACK;
    const std::uint32_t seed = soak_seed();
    SCOPED_TRACE("soak seed " + std::to_string(seed) + " (set OSTMERE_SOAK_SEED to repeat)");

    HeadlessBackend backend;
    kit_use_backend(backend);
    Monkey monkey(backend, seed);
    SoakRecord record;
    SoakRecording recording(backend, "ostmere", "game-soak-failure");

    const char* years_text = std::getenv("OSTMERE_SOAK_YEARS");
    const int years_wanted = years_text != nullptr ? std::atoi(years_text) : OSTMERE_SOAK_YEARS;
    while (record.years < years_wanted) {
        recording.begin_run();
        auto game = std::make_unique<Game>();
        ASSERT_EQ(start_game(*game), 0) << "game " << record.games;
        ++record.games;
        // The monkey's player first sets the fastest weeks; it may change them later.
        monkey.forget_script();
        script_fastest_weeks(backend, backend.now() + 0.5);
        while (backend.pending_events() > 0) ASSERT_TRUE(main_loop_pass(*game).keep_running);
        ASSERT_EQ(game->state.speed, 60) << "game " << record.games;
        for (;;) {
            monkey.keep_scripted(1200.0);
            monkey.skip_quiet(4.0);
            ASSERT_TRUE(kit_mouse_visible()) << "the pointer is hidden on the map, game " << record.games;
            const std::int16_t week = game->state.week;
            const std::int16_t year = game->state.year;
            const double started = backend.now();
            const PassOutcome outcome = main_loop_pass(*game);
            ++record.passes;
            if (backend.now() - started > 0.5) ++record.modal_passes;
            if (game->state.week != week || game->state.year != year) {
                ++record.weeks;
                if (game->state.year != year) ++record.years;
                const std::string broken = broken_colony_invariant(game->state);
                ASSERT_EQ(broken, "") << "after week " << game->state.week << " of year " << game->state.year
                                      << ", game " << record.games;
            }
            if (outcome.game_over) break;
            if (!outcome.keep_running) {
                shut_down();
                break;
            }
        }
        if (std::getenv("OSTMERE_SOAK_VERBOSE") != nullptr)
            std::fprintf(stderr, "game %d ended: %d years, %d weeks, %ld passes, %d frames, %.0f s so far\n",
                         record.games, record.years, record.weeks, record.passes, backend.frames_presented(),
                         backend.now());
        ASSERT_TRUE(only_pack_and_save(folder)) << "working files left after game " << record.games;
    }

    const MonkeyTally& tally = monkey.tally();
    std::printf("soak seed %u: %d years, %d weeks, %d games, %ld passes (%ld with a screen open)\n", seed, record.years,
                record.weeks, record.games, record.passes, record.modal_passes);
    std::printf(
        "menu clicks: build %ld, women %ld, status %ld, advice %ld, quit %ld; clicks %ld, right clicks %ld, "
        "keys %ld, escapes %ld, moves %ld\n",
        tally.menu_clicks[0], tally.menu_clicks[1], tally.menu_clicks[2], tally.menu_clicks[3], tally.menu_clicks[4],
        tally.clicks, tally.right_clicks, tally.keys, tally.escapes, tally.moves);
}
