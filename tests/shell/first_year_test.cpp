// SPDX-License-Identifier: GPL-3.0-or-later
// A newcomer's first year, played through the screens exactly as the
// README's "Your first minutes" tells it: a Well at once, ten Farmers, five
// Miners and five Foresters, the speed up; a House once the stocks pay for it,
// with five Laborers until it stands. The colony is alive at the year panel.
#include <gtest/gtest.h>

#include <string>

#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "shell/game_run.h"
#include "tests/shell/game_folder.h"

namespace {

constexpr int kMenuX = 50;
constexpr int kBuildY = 45, kWomenY = 75, kStatusY = 100;
constexpr int kSpeedUpX = 143, kSpeedUpY = 113;
// Open meadow tiles for the Well and the House (tile (c, r) at 20c - 20, 20r - 20).
constexpr int kWellX = 270, kWellY = 110;
constexpr int kHouseX = 270, kHouseY = 150;

class FirstYear : public testing::Test {
protected:
    void SetUp() override {
        if (!folder.enter()) GTEST_SKIP() << "no data pack built at " << OSTMERE_PACK;
        kit_use_backend(backend);
        ASSERT_EQ(start_game(game), 0);
        t = backend.now() + 1.0;
    }
    void click(int x, int y, double then = 0.5) {
        backend.move_mouse(t, x, y);
        backend.click(t + 0.05, x, y);
        t += then;
    }
    void key(std::string_view k, double then = 0.15) {
        backend.key(t, k);
        t += then;
    }
    // Main-loop passes until the virtual clock reaches the time; false when the game ended.
    bool run_until(double at) {
        while (backend.now() < at) {
            const PassOutcome outcome = main_loop_pass(game);
            if (!outcome.keep_running) return false;
        }
        return true;
    }

    ScratchGameFolder folder{"first-year"};
    HeadlessBackend backend;
    Game game;
    double t = 0;
};

TEST_F(FirstYear, TheColonyFollowingTheReadmeIsAliveAtTheYearPanel) {
    // 1. A Well at once: Build, Down to the Well, Enter, a click on open land.
    click(kMenuX, kBuildY);
    key(kKeyDown);
    key(kKeyEnter, 0.5);
    click(kWellX, kWellY, 1.0);
    // 2. The roster: ten Farmers, five Miners, five Foresters, top to bottom.
    click(kMenuX, kWomenY);
    for (int woman = 1; woman <= 20; ++woman) {
        key(woman <= 10 ? "1" : woman <= 15 ? "3" : "2");
        key(kKeyDown);
    }
    key(kKeyEscape, 0.5);
    // 3. Status: the speed up to 60, a week a second.
    click(kMenuX, kStatusY);
    for (int i = 0; i < 30; ++i) click(kSpeedUpX, kSpeedUpY, 0.15);
    key(kKeyEscape, 0.5);
    ASSERT_TRUE(run_until(t));
    EXPECT_EQ(game.state.built_wells, 1);
    EXPECT_EQ(game.state.speed, 60);
    const int week_at_speed = game.state.week;

    // 4. Some weeks on (ten are enough) the stocks pay for a House: order it and make
    // the five Foresters Laborers until it stands.
    t = backend.now() + 30.0;
    click(kMenuX, kBuildY);
    key(kKeyDown);
    key(kKeyDown);
    key(kKeyEnter, 0.5);
    click(kHouseX, kHouseY, 1.0);
    click(kMenuX, kWomenY);
    for (int i = 1; i < 16; ++i) key(kKeyDown);
    for (int woman = 16; woman <= 20; ++woman) {
        key("8");
        key(kKeyDown);
    }
    key(kKeyEscape, 0.5);
    ASSERT_TRUE(run_until(t));
    const int house_slot = 3;  // slot 1 the castle's entry, 2 the Well
    EXPECT_EQ(game.state.buildings[house_slot].kind, BuildingKind::House) << "the House was paid for";

    // 5. On to the new year; any key goes on from its panel.
    const double year_due = backend.now() + (52 - game.state.week + 3);
    for (double at = backend.now() + 1.0; at < year_due; at += 1.0) backend.key(at, kKeyEnter);
    while (game.state.year == 0 && backend.now() < year_due) {
        const PassOutcome outcome = main_loop_pass(game);
        ASSERT_FALSE(outcome.game_over) << "the colony died out in its first year";
        ASSERT_TRUE(outcome.keep_running);
    }
    ASSERT_EQ(game.state.year, 1);
    EXPECT_GT(game.state.women_count, 0);
    EXPECT_EQ(game.state.buildings[house_slot].stage, 5) << "the House stands";
    RecordProperty("women_at_the_year_panel", game.state.women_count);
    RecordProperty("week_when_the_speed_was_up", week_at_speed);
    std::printf("year 1: %d women, rocks %d wood %d fruit %d grain %d water %d clothes %d tools %d\n",
                game.state.women_count, game.state.rocks, game.state.wood, game.state.fruit, game.state.grain,
                game.state.water, game.state.clothes, game.state.tools);
}

}  // namespace
