// SPDX-License-Identifier: GPL-3.0-or-later
// The main loop's pass on the headless backend: the menu rectangles and the
// press animation, the right click, Escape, the week clock and the end of a game.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "colony/founders.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "lifecycle/datapack/data_pack.h"
#include "lifecycle/datapack/folder_claim.h"
#include "shell/game_run.h"

namespace {

constexpr int kReleasedFace = 3;  // colours of the synthetic wide button faces
constexpr int kPressedFace = 7;

class MainLoop : public testing::Test {
protected:
    void SetUp() override {
        kit_use_backend(backend);
        set_new_game_values(game.state);
        for (int r = 1; r <= kMapRows; ++r) game.state.map_rows.rows[r] = std::string(kMapColumns, 'E');
        place_builtin_records(game.state);
        game.random.seed(7);
        generate_population(game.state, game.random);
        // A sprite sheet with plain wide faces: released at (560,0), pressed at (560,28).
        kit_set_active_page(2);
        kit_fill_box(kModeSet, kReleasedFace, 560, 0, 639, 27);
        kit_fill_box(kModeSet, kPressedFace, 560, 28, 639, 55);
        // The island picture carries the released menu faces; a screen restores them from there.
        kit_set_active_page(1);
        for (int top : {33, 61, 89, 117, 145}) kit_fill_box(kModeSet, kReleasedFace, 10, top, 89, top + 27);
        kit_set_active_page(0);
        kit_mouse_start();
        kit_mouse_range(0, 0, 639, 459);
        game.week_clock.restart(kit_monotonic_clock(), game.state.speed);
    }

    int page0(int x, int y) const { return kit_page_pixels(0)[y * kScreenWidth + x]; }

    HeadlessBackend backend;
    Game game;
};

struct MenuClick {
    int x;
    int y;
    int face_top;  // -1: no button reacts
    bool quits;
    bool opens_screen;  // the screen takes the Escape that closes it and restores every face
};

void PrintTo(const MenuClick& c, std::ostream* out) { *out << "click at (" << c.x << "," << c.y << ")"; }

class MenuButtons : public MainLoop, public testing::WithParamInterface<MenuClick> {};

TEST_P(MenuButtons, OnlyTheRectanglesReactAndTheFaceIsAnimated) {
    const MenuClick c = GetParam();
    backend.click(backend.now(), c.x, c.y, 0, 0.3);
    // Later than a pass without a screen lasts.
    backend.key(1.0, kKeyEscape);
    const PassOutcome outcome = main_loop_pass(game);
    for (int top : {33, 61, 89, 117, 145}) {
        EXPECT_EQ(page0(50, top + 14), top == c.face_top || c.opens_screen ? kReleasedFace : 0)
            << "button at y " << top;
    }
    EXPECT_EQ(outcome.keep_running, !c.quits);
    EXPECT_EQ(backend.pending_events() == 0, c.opens_screen);
}

INSTANTIATE_TEST_SUITE_P(Rectangles, MenuButtons,
                         testing::Values(MenuClick{10, 61, 61, false, true}, MenuClick{89, 88, 61, false, true},
                                         MenuClick{50, 33, 33, false, true}, MenuClick{50, 100, 89, false, true},
                                         MenuClick{50, 130, 117, false, true}, MenuClick{50, 172, 145, true, false},
                                         MenuClick{9, 70, -1, false, false}, MenuClick{90, 70, -1, false, false},
                                         MenuClick{50, 32, -1, false, false}, MenuClick{50, 173, -1, false, false}),
                         [](const testing::TestParamInfo<MenuClick>& info) {
                             return "At" + std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

TEST_F(MainLoop, PressedFaceStaysUntilTheButtonIsReleased) {
    // The quit button: it opens no screen that would restore the face.
    backend.press_mouse(0.0, 40, 150);
    backend.release_mouse(2.0, 40, 150);
    main_loop_pass(game);
    EXPECT_GE(backend.now() + 1e-9, 2.0);  // the kit counts time in sixtieths
    // The face put while the button was held was the pressed one; after the
    // release the released face is back.
    EXPECT_EQ(page0(40, 155), kReleasedFace);
}

TEST_F(MainLoop, BothButtonsHeldOpenNothing) {
    backend.press_mouse(0.0, 40, 70, 0);
    backend.press_mouse(0.0, 40, 70, 1);
    backend.release_mouse(0.5, 40, 70, 0);
    backend.release_mouse(0.5, 40, 70, 1);
    EXPECT_TRUE(main_loop_pass(game).keep_running);
    EXPECT_EQ(page0(40, 75), 0);
}

TEST_F(MainLoop, EscapeEndsAfterThePassHasAnimated) {
    backend.key_now(kKeyEscape);
    const PassOutcome outcome = main_loop_pass(game);
    EXPECT_FALSE(outcome.keep_running);
    EXPECT_FALSE(outcome.game_over);
    EXPECT_EQ(game.life.walker.x, 5);
}

TEST_F(MainLoop, OtherKeysAreDropped) {
    for (const char* key : {"q", "\r", " ", "1"}) {
        backend.key_now(key);
        EXPECT_TRUE(main_loop_pass(game).keep_running) << key;
    }
}

TEST_F(MainLoop, APassLastsTenRetraces) {
    const double before = backend.now();
    main_loop_pass(game);
    EXPECT_NEAR(backend.now() - before, 10.0 / 60.0, 1e-9);
}

TEST_F(MainLoop, WeekClockRunsOneTurnPerDeadline) {
    game.state.speed = 60;  // a week lasts one second
    game.week_clock.restart(kit_monotonic_clock(), game.state.speed);
    const double start = backend.now();
    while (backend.now() - start < 3.05) main_loop_pass(game);
    EXPECT_EQ(game.state.week, 4);
}

TEST_F(MainLoop, TimeInAScreenYieldsOneTurnOnReturn) {
    backend.advance(300.0);  // five minutes with a screen open
    main_loop_pass(game);
    EXPECT_EQ(game.state.week, 2);
    const double after = backend.now();
    while (backend.now() - after < 30.0) main_loop_pass(game);
    EXPECT_EQ(game.state.week, 2);  // a full week of 31 seconds before the next
}

// The time of day changing under a running game: weeks keep their real length.
struct WallClockChange {
    const char* name;
    double wall_at_start;  // seconds since midnight when the week begins
    double step;           // the wall clock set this far, 10 s into the week
};

void PrintTo(const WallClockChange& c, std::ostream* out) { *out << c.name; }

class WallClockChanges : public MainLoop, public testing::WithParamInterface<WallClockChange> {};

TEST_P(WallClockChanges, AWeekLastsSixtyOneMinusSpeedSecondsOfRealTime) {
    const WallClockChange c = GetParam();
    backend.set_seconds_since_midnight(c.wall_at_start);
    game.week_clock.restart(kit_monotonic_clock(), game.state.speed);  // a week of 31 s
    const double start = backend.now();
    while (backend.now() - start < 10.0) main_loop_pass(game);
    backend.set_seconds_since_midnight(kit_clock() + c.step);
    while (backend.now() - start < 30.8) main_loop_pass(game);
    EXPECT_EQ(game.state.week, 1) << "no week before its 31 seconds";
    while (backend.now() - start < 31.2) main_loop_pass(game);
    EXPECT_EQ(game.state.week, 2) << "the week ends after 31 seconds";
    while (backend.now() - start < 61.8) main_loop_pass(game);
    EXPECT_EQ(game.state.week, 2);
    while (backend.now() - start < 62.4) main_loop_pass(game);
    EXPECT_EQ(game.state.week, 3) << "and the next one a full week later";
}

INSTANTIATE_TEST_SUITE_P(Steps, WallClockChanges,
                         testing::Values(WallClockChange{"BackwardHour", 10 * 3600.0, -3600.0},
                                         WallClockChange{"ForwardHour", 10 * 3600.0, 3600.0},
                                         WallClockChange{"Midnight", 86400.0 - 15.0, 0.0},
                                         WallClockChange{"BackwardHourAcrossMidnight", 1800.0, -3600.0}),
                         [](const testing::TestParamInfo<WallClockChange>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MainLoop, FirstBirthIsAnnouncedOnce) {
    game.state.first_birth_mark = 1;
    backend.key(backend.now() + 0.5, "x");  // closes the announcement
    main_loop_pass(game);
    EXPECT_EQ(backend.pending_events(), 0u);
    EXPECT_EQ(game.state.first_birth_mark, 2);
    main_loop_pass(game);
    EXPECT_EQ(game.state.first_birth_mark, 2);
}

class GameEnd : public MainLoop {
protected:
    void SetUp() override {
        MainLoop::SetUp();
        old_dir = std::filesystem::current_path();
        dir = std::filesystem::temp_directory_path() / ("ostmere-end-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        std::filesystem::current_path(old_dir);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path old_dir;
    std::filesystem::path dir;
};

TEST_F(GameEnd, LastWomanDyingEndsTheGameAndDeletesTheWorkingFiles) {
    if (!std::filesystem::exists(OSTMERE_PACK)) GTEST_SKIP() << "no data pack was built";
    // The files are this program's to delete once it has unpacked them.
    ASSERT_TRUE(claim_folder_and_unpack(OSTMERE_PACK).ok);
    game.state.women_count = 1;
    game.state.women[1].health = 0;
    game.state.week = 52;
    backend.advance(40.0);
    backend.key(backend.now() + 1.0, "x");  // acknowledges the year panel
    const PassOutcome outcome = main_loop_pass(game);
    EXPECT_TRUE(outcome.game_over);
    EXPECT_FALSE(outcome.keep_running);
    EXPECT_EQ(outcome.exit_status, 0);
    EXPECT_FALSE(backend.graphics_open());
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

}  // namespace
