// SPDX-License-Identifier: GPL-3.0-or-later
// A game waiting for the player presents nothing: ten virtual seconds in
// every wait (each screen, each panel, the placement, a held roster arrow)
// with the mouse still and no key give no frame at all, and on the map every
// frame shows something new (the walker and the wanderers).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "shell/game_run.h"
#include "tests/shell/game_folder.h"

namespace {

// The menu buttons at x 10..89, and places of the screens.
constexpr int kMenuX = 50;
constexpr int kBuildY = 45, kWomenY = 75, kStatusY = 100, kAdviceY = 130;
constexpr int kRosterUpX = 490, kRosterUpY = 145;
constexpr double kIdle = 10.0;   // seconds at rest in each wait
constexpr double kSettle = 1.0;  // for the wait's own picture to be drawn and shown

class IdleFrames : public testing::Test {
protected:
    void SetUp() override {
        if (!folder.enter()) GTEST_SKIP() << "no data pack built at " << OSTMERE_PACK;
        kit_use_backend(backend);
        ASSERT_EQ(start_game(game), 0);
        backend.set_present_observer([this](double at, std::span<const std::uint8_t> frame) {
            std::vector<std::uint8_t> copy(frame.begin(), frame.end());
            if (!last_.empty() && copy == last_) unchanged_frames_.push_back(at);
            last_ = std::move(copy);
        });
    }
    // Frames presented from..to.
    int frames_between(double from, double to) const {
        const auto& times = backend.present_times();
        return static_cast<int>(
            std::count_if(times.begin(), times.end(), [&](double t) { return t >= from && t <= to; }));
    }
    // Main-loop passes until the virtual clock reaches the time.
    void run_until(double at) {
        while (backend.now() < at) ASSERT_TRUE(main_loop_pass(game).keep_running);
    }

    ScratchGameFolder folder{"idle"};
    HeadlessBackend backend;
    Game game;
    std::vector<std::uint8_t> last_;
    std::vector<double> unchanged_frames_;
};

struct Wait {
    const char* name;
    // Scripts the way into the wait from `at` and the way out after `at + kSettle + kIdle`.
    void (*script)(HeadlessBackend& backend, double at, double out);
};
void PrintTo(const Wait& w, std::ostream* os) { *os << w.name; }

void left_click(HeadlessBackend& b, double at, int x, int y) {
    b.move_mouse(at - 0.05, x, y);
    b.click(at, x, y);
}

const Wait kWaits[] = {
    {"Roster",
     [](HeadlessBackend& b, double at, double out) {
         left_click(b, at, kMenuX, kWomenY);
         b.key(out, kKeyEscape);
     }},
    {"RosterArrowHeld",
     [](HeadlessBackend& b, double at, double out) {
         left_click(b, at - 0.5, kMenuX, kWomenY);
         b.move_mouse(at - 0.1, kRosterUpX, kRosterUpY);
         b.press_mouse(at, kRosterUpX, kRosterUpY);
         b.release_mouse(out, kRosterUpX, kRosterUpY);
         b.key(out + 0.2, kKeyEscape);
     }},
    {"ConstructionMenu",
     [](HeadlessBackend& b, double at, double out) {
         left_click(b, at, kMenuX, kBuildY);
         b.key(out, kKeyEscape);
     }},
    {"Placement",
     [](HeadlessBackend& b, double at, double out) {
         left_click(b, at - 0.5, kMenuX, kBuildY);
         b.move_mouse(at - 0.3, 300, 300);
         b.key(at - 0.2, kKeyEnter);
         b.click(out, 300, 300, 1);
     }},
    {"Advice",
     [](HeadlessBackend& b, double at, double out) {
         left_click(b, at, kMenuX, kAdviceY);
         b.key(out, kKeyEscape);
     }},
    {"Status",
     [](HeadlessBackend& b, double at, double out) {
         left_click(b, at, kMenuX, kStatusY);
         b.key(out, kKeyEscape);
     }},
    {"MapInspection",
     [](HeadlessBackend& b, double at, double out) {
         b.move_mouse(at - 0.05, 300, 300);
         b.click(at, 300, 300, 1);
         b.key(out, kKeyEscape);
     }},
};

class EveryWait : public IdleFrames, public testing::WithParamInterface<Wait> {};

TEST_P(EveryWait, TenSecondsAtRestPresentNoFrame) {
    const double at = backend.now() + 1.0;
    const double from = at + kSettle;
    const double out = from + kIdle;
    GetParam().script(backend, at, out);
    run_until(out + 2.0);
    EXPECT_EQ(backend.pending_events(), 0u) << "the script ran through: the wait was left";
    EXPECT_EQ(frames_between(from, out - 0.01), 0);
    EXPECT_TRUE(unchanged_frames_.empty()) << "a frame the same as the one before at " << unchanged_frames_.front();
}

INSTANTIATE_TEST_SUITE_P(Game, EveryWait, testing::ValuesIn(kWaits),
                         [](const testing::TestParamInfo<Wait>& info) { return std::string(info.param.name); });

TEST_F(IdleFrames, TheFirstBirthAnnouncementAtRestPresentsNoFrame) {
    game.state.first_birth_mark = 1;
    const double from = backend.now() + kSettle;
    backend.key(from + kIdle, kKeyEscape);
    run_until(from + kIdle + 1.0);
    EXPECT_EQ(game.state.first_birth_mark, 2);
    EXPECT_EQ(frames_between(from, from + kIdle - 0.01), 0);
}

TEST_F(IdleFrames, TheYearPanelAtRestPresentsNoFrame) {
    game.state.week = 52;
    game.state.speed = 60;  // a week a second
    game.week_clock.restart(backend.now(), game.state.speed);
    // The turn comes within the first second; the panel waits for a key.
    const double from = backend.now() + 1.0 + kSettle;
    backend.key(from + kIdle, kKeyEnter);
    run_until(from + kIdle + 0.5);
    EXPECT_EQ(game.state.week, 1);
    EXPECT_EQ(frames_between(from, from + kIdle - 0.01), 0);
}

TEST_F(IdleFrames, OnTheMapEveryFrameShowsSomethingNew) {
    const double from = backend.now();
    run_until(from + kIdle);
    const int frames = frames_between(from, from + kIdle - 0.01);
    EXPECT_GT(frames, 0) << "the walker moves";
    EXPECT_LE(frames, 60) << "at most a frame a pass";
    EXPECT_TRUE(unchanged_frames_.empty());
    RecordProperty("map_frames_in_ten_seconds", frames);
}

}  // namespace
