// SPDX-License-Identifier: GPL-3.0-or-later
// The late-game soak: the sensible monkey plays new games on the headless
// backend through the game's screens, once a week, for 160 game years (30
// under the sanitizers), long enough for a colony to grow to hundreds of
// women, and then a crowded colony of 300 women loaded through the status
// screen for 40 more (10): a long roster scrolled, a crowded map.
// After every week the colony must hold together, and after every week's
// orders it must be exactly what the sensible player's rules made of it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "colony/saved_game.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "shell/game_run.h"
#include "tests/colony/colony_fixtures.h"
#include "tests/shell/game_folder.h"
#include "tests/soak/colony_invariants.h"
#include "tests/soak/sensible_monkey.h"

namespace {

constexpr int kManyWomen = 200;
constexpr int kManyBuildings = 150;
// Weeks of 60 seconds: a week's orders fit between two turns.
constexpr std::int16_t kSlowestSpeed = 1;

struct LateRecord {
    int years = 0;
    long weeks = 0;
    int games = 0;
    int won = 0;
    int lost = 0;
    long weeks_above_200_women = 0;
    long weeks_above_150_buildings = 0;
    int most_women = 0;
    int most_buildings = 0;
};

int years_wanted(const char* variable, int otherwise) {
    const char* text = std::getenv(variable);
    return text != nullptr ? std::atoi(text) : otherwise;
}

// Plays the game week by week with the monkey's orders until it ends or
// `years` more game years have passed; false when the game is over.
bool play_years(SensibleMonkey& monkey, Game& game, int years, LateRecord& record) {
    const int until = record.years + years;
    game.state.speed = kSlowestSpeed;
    bool orders_due = true;
    for (;;) {
        if (orders_due) {
            const std::string why = monkey.give_orders(game);
            EXPECT_EQ(why, "") << "week " << game.state.week << " of year " << game.state.year << ", game "
                               << record.games;
            if (!why.empty()) return false;
            orders_due = false;
        }
        monkey.quiet_pass_setup(game);
        const std::int16_t week = game.state.week;
        const std::int16_t year = game.state.year;
        const int women_before = game.state.women_count;
        const PassOutcome outcome = main_loop_pass(game);
        if (outcome.game_over) {
            ++(women_before > 0 && game.state.women_count > 0 ? record.won : record.lost);
            ++record.years;
            return false;
        }
        EXPECT_TRUE(outcome.keep_running) << "the game ended by itself, game " << record.games;
        if (!outcome.keep_running) return false;
        if (game.state.week == week && game.state.year == year) continue;
        ++record.weeks;
        orders_due = true;
        if (game.state.year != year) ++record.years;
        const ColonyState& s = game.state;
        const std::string broken = broken_colony_invariant(s);
        EXPECT_EQ(broken, "") << "after week " << s.week << " of year " << s.year << ", game " << record.games;
        if (!broken.empty()) return false;
        const int buildings = used_building_slots(s) - 1;  // slot 1 is the fixed entry
        record.weeks_above_200_women += s.women_count > kManyWomen;
        record.weeks_above_150_buildings += buildings > kManyBuildings;
        record.most_women = std::max<int>(record.most_women, s.women_count);
        record.most_buildings = std::max(record.most_buildings, buildings);
        if (record.years >= until) return true;
    }
}

}  // namespace

TEST(LateGameSoak, SensiblePlayThroughTheScreensReachesTheLateGame) {
    ScratchGameFolder folder{"late-soak"};
    if (!folder.enter()) GTEST_SKIP() << "no data pack built at " << OSTMERE_PACK;

    HeadlessBackend backend;
    kit_use_backend(backend);
    SensibleMonkey monkey(backend);
    LateRecord record;

    // New games, from their founders to their end or the years wanted.
    const int new_game_years = years_wanted("OSTMERE_LATE_SOAK_YEARS", OSTMERE_LATE_SOAK_YEARS);
    while (record.years < new_game_years && !HasFailure()) {
        auto game = std::make_unique<Game>();
        ASSERT_EQ(start_game(*game), 0) << "game " << record.games;
        ++record.games;
        if (play_years(monkey, *game, new_game_years - record.years, record)) shut_down();
    }
    ASSERT_FALSE(HasFailure());

    // The late game at once: a crowded colony (300 women, dozens of
    // buildings, no more births) loaded through the status screen.
    ASSERT_TRUE(save_game(stable_colony(), "OSTMERE.SAV"));
    auto game = std::make_unique<Game>();
    ASSERT_EQ(start_game(*game), 0);
    ++record.games;
    ASSERT_TRUE(monkey.load_saved_game(*game)) << "the status screen did not come back";
    ASSERT_EQ(game->state.women_count, 300) << "the crowded colony was not loaded";
    const int saved_years = years_wanted("OSTMERE_LATE_SOAK_SAVED_YEARS", OSTMERE_LATE_SOAK_SAVED_YEARS);
    if (play_years(monkey, *game, saved_years, record)) shut_down();

    const SensibleTally& tally = monkey.tally();
    std::printf(
        "late-game soak: %d years, %ld weeks, %d games (%d won, %d lost); weeks above %d women: %ld, "
        "above %d buildings: %ld; at most %d women and %d buildings\n",
        record.years, record.weeks, record.games, record.won, record.lost, kManyWomen, record.weeks_above_200_women,
        kManyBuildings, record.weeks_above_150_buildings, record.most_women, record.most_buildings);
    std::printf("through the screens: %ld buildings placed, %ld occupations given in %ld roster visits (%ld Downs)\n",
                tally.buildings, tally.occupations, tally.roster_visits, tally.roster_moves);
    EXPECT_EQ(record.lost, 0) << "the sensible player loses no colony";
}
