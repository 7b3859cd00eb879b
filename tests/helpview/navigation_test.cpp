// SPDX-License-Identifier: GPL-3.0-or-later
// Moving through a long help text (the shipped Game Play): Page Up and Page
// Down, Home and End, the wheel, and clicks on the scroll track above and
// below the thumb, each from a given place of the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "helpview/help_page.h"
#include "helpview/viewer_layout.h"
#include "helpview/viewer_run.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "tests/shell/game_folder.h"

namespace {

constexpr int kTrackX = 218;

class GamePlayNavigation : public testing::Test {
protected:
    void SetUp() override {
        if (!folder.enter()) GTEST_SKIP() << "no data pack built";
        kit_use_backend(backend);
        ASSERT_EQ(start_viewer(*viewer), 0);
        backend.key_now("s");
        viewer_loop_pass(*viewer);
        ASSERT_EQ(viewer->top_line, 1);
        ASSERT_GT(viewer->line_count, 500) << "Game Play is a long text";
    }
    int last_top() const { return viewer->line_count - viewer_layout::kPageRows; }
    // The page moved to a starting place; a negative place counts from the last page.
    void start_at(int place) {
        const int top = place > 0 ? place : last_top() + place;
        move_help_lines(*viewer, top - viewer->top_line);
        ASSERT_EQ(viewer->top_line, top);
    }
    const HelpButton& thumb() const { return viewer->button_table[viewer_layout::kThumbButton]; }

    ScratchGameFolder folder{"kestrin-navigation"};
    HeadlessBackend backend;
    std::unique_ptr<ViewerState> viewer = std::make_unique<ViewerState>();
};

struct MoveCase {
    const char* name;
    int start;  // the top line first; 0 or less: counted back from the last page
    enum Input { Key, Wheel, TrackClick } input;
    std::string_view key = {};
    int wheel = 0;    // notches, positive up
    int click_y = 0;  // on the track; 0: just below the thumb, -1: just above it
    int want = 0;     // the top line after; 0 or less: counted back from the last page
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

const MoveCase kMoves[] = {
    {"PageDownFromTheStart", 1, MoveCase::Key, kKeyPageDown, 0, 0, 27},
    {"PageDownTwice", 27, MoveCase::Key, kKeyPageDown, 0, 0, 53},
    {"PageDownNearTheEndStopsAtTheLastPage", -10, MoveCase::Key, kKeyPageDown, 0, 0, 0},
    {"PageDownAtTheEndStays", 0, MoveCase::Key, kKeyPageDown, 0, 0, 0},
    {"PageUpFromLine100", 100, MoveCase::Key, kKeyPageUp, 0, 0, 74},
    {"PageUpNearTheStartGoesToLine1", 10, MoveCase::Key, kKeyPageUp, 0, 0, 1},
    {"PageUpAtTheStartStays", 1, MoveCase::Key, kKeyPageUp, 0, 0, 1},
    {"HomeFromTheMiddle", 300, MoveCase::Key, kKeyHome, 0, 0, 1},
    {"EndFromTheStart", 1, MoveCase::Key, kKeyEnd, 0, 0, 0},
    {"WheelDownThreeNotches", 1, MoveCase::Wheel, {}, -3, 0, 4},
    {"WheelUpTwoNotches", 50, MoveCase::Wheel, {}, 2, 0, 48},
    {"WheelUpAtTheStartStays", 1, MoveCase::Wheel, {}, 5, 0, 1},
    {"WheelDownAtTheEndStays", 0, MoveCase::Wheel, {}, -5, 0, 0},
    {"TrackBelowTheThumbAtTheStart", 1, MoveCase::TrackClick, {}, 0, 440, 27},
    {"TrackJustBelowTheThumb", 200, MoveCase::TrackClick, {}, 0, 0, 226},
    {"TrackAboveTheThumbAtTheEnd", 0, MoveCase::TrackClick, {}, 0, 110, -26},
    {"TrackJustAboveTheThumb", 300, MoveCase::TrackClick, {}, 0, -1, 274},
};

class Moves : public GamePlayNavigation, public testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, PutTheTopLineWhereTheyShould) {
    const MoveCase& c = GetParam();
    start_at(c.start);
    switch (c.input) {
    case MoveCase::Key: backend.key_now(c.key); break;
    case MoveCase::Wheel: backend.turn_wheel(backend.now(), c.wheel); break;
    case MoveCase::TrackClick: {
        const int y = c.click_y > 0 ? c.click_y : c.click_y == 0 ? thumb().y + thumb().height + 1 : thumb().y - 1;
        backend.click(backend.now(), kTrackX, y);
        break;
    }
    }
    viewer_loop_pass(*viewer);
    const int want = c.want > 0 ? c.want : last_top() + c.want;
    EXPECT_EQ(viewer->top_line, want);
    // The thumb follows the page: at the foot of the track on the last page.
    if (want == last_top()) {
        EXPECT_EQ(thumb().y + thumb().height, 454);
    }
    if (want == 1) {
        EXPECT_LE(thumb().y, 98);
    }
}

INSTANTIATE_TEST_SUITE_P(GamePlay, Moves, testing::ValuesIn(kMoves),
                         [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// The contents of Game Play: a click on a line that names a later heading
// puts that heading on the top line, as far as the end of the text allows.
class ContentsClicks : public GamePlayNavigation {
protected:
    // The first line at or after `from` that begins with the text; 0 when none does.
    int line_starting(std::string_view text, int from = 1) const {
        for (int i = from; i <= viewer->text_line_count; ++i) {
            if (viewer->help_lines[static_cast<std::size_t>(i)].rfind(text, 0) == 0) return i;
        }
        return 0;
    }
    void click_line(int line) {
        const int row = line - viewer->top_line + 1;
        ASSERT_GE(row, 1);
        ASSERT_LE(row, viewer_layout::kPageRows);
        backend.click(backend.now(), 300, viewer_layout::kRowTop + viewer_layout::kRowSpacing * row + 7);
        viewer_loop_pass(*viewer);
    }
};

TEST_F(ContentsClicks, ALineOfTheContentsGoesToItsHeading) {
    const int contents = line_starting("  Construction");
    ASSERT_GT(contents, 0);
    start_at(contents - 5);
    click_line(contents);
    EXPECT_EQ(viewer->help_lines[static_cast<std::size_t>(viewer->top_line)], "**Construction");
}

TEST_F(ContentsClicks, AHeadingNearTheEndGoesAsFarAsTheEndAllows) {
    const int contents = line_starting("  The keys");
    ASSERT_GT(contents, 0);
    start_at(contents - 3);
    click_line(contents);
    EXPECT_EQ(viewer->top_line, last_top());
}

TEST_F(ContentsClicks, HousesIsNotTheHouseOfTheBuildings) {
    const int contents = line_starting("  Houses");
    ASSERT_GT(contents, 0);
    start_at(contents - 1);
    click_line(contents);
    EXPECT_EQ(viewer->help_lines[static_cast<std::size_t>(viewer->top_line)].rfind("**Houses and", 0), 0u);
}

TEST_F(ContentsClicks, OtherLinesAndTheRightButtonMoveNothing) {
    const int heading = line_starting("**Construction");
    ASSERT_GT(heading, 0);
    start_at(heading);
    click_line(heading);      // the heading itself
    click_line(heading + 2);  // a line of prose
    EXPECT_EQ(viewer->top_line, heading);
    start_at(line_starting("  Construction") - 1);
    const int top = viewer->top_line;
    backend.click(backend.now(), 300, viewer_layout::kRowTop + viewer_layout::kRowSpacing * 2 + 7, 1);
    viewer_loop_pass(*viewer);
    EXPECT_EQ(viewer->top_line, top);
}

TEST_F(GamePlayNavigation, AClickOnTheThumbDoesNotPage) {
    start_at(200);
    backend.click(backend.now(), kTrackX, thumb().y + 10);
    viewer_loop_pass(*viewer);
    EXPECT_EQ(viewer->top_line, 200);
}

TEST_F(GamePlayNavigation, HeldOnTheTrackItPagesUntilTheThumbIsUnderThePointer) {
    const double start = backend.now();
    backend.press_mouse(start, kTrackX, 300);
    backend.release_mouse(start + 3.0, kTrackX, 300);
    while (backend.now() < start + 3.0) viewer_loop_pass(*viewer);
    EXPECT_GT(viewer->top_line, 1 + 3 * viewer_layout::kPageStepLines) << "it paged more than three times";
    EXPECT_LE(thumb().y, 300);
    EXPECT_GE(thumb().y + thumb().height, 300) << "and stopped with the thumb under the pointer";
}

TEST_F(GamePlayNavigation, KeysThatMoveNothingDrawNothing) {
    kit_wait_retrace(1);
    const int frames = backend.frames_presented();
    for (std::string_view key : {kKeyPageUp, kKeyHome}) {
        backend.key_now(key);
        viewer_loop_pass(*viewer);
    }
    for (int i = 0; i < 60; ++i) viewer_loop_pass(*viewer);
    EXPECT_EQ(viewer->top_line, 1);
    EXPECT_EQ(backend.frames_presented(), frames);
}

TEST_F(GamePlayNavigation, TenSecondsAtRestPresentNoFrame) {
    for (int i = 0; i < 30; ++i) viewer_loop_pass(*viewer);
    const int frames = backend.frames_presented();
    const double start = backend.now();
    while (backend.now() < start + 10.0) viewer_loop_pass(*viewer);
    EXPECT_EQ(backend.frames_presented(), frames);
}

// Held on Up at the first line the page cannot move, but each repetition
// shows the button sunken and raised again (a tenth of a second apart):
// those two pictures a repetition are all that is presented.
TEST_F(GamePlayNavigation, AnArrowHeldAtTheStartPresentsOnlyItsPressedLooks) {
    const HelpButton& up = viewer->button_table[viewer_layout::kUpButton];
    const double start = backend.now();
    backend.press_mouse(start, up.x + 10, up.y + 10);
    backend.release_mouse(start + 10.0, up.x + 10, up.y + 10);
    for (int i = 0; i < 30; ++i) viewer_loop_pass(*viewer);
    const int frames = backend.frames_presented();
    const double from = backend.now();
    while (backend.now() < start + 10.0) viewer_loop_pass(*viewer);
    const double seconds = backend.now() - from;
    EXPECT_EQ(viewer->top_line, 1);
    EXPECT_LE(backend.frames_presented() - frames, static_cast<int>(2 * 10 * seconds) + 2);
    RecordProperty("frames_per_second_held", static_cast<int>((backend.frames_presented() - frames) / seconds));
}

}  // namespace
