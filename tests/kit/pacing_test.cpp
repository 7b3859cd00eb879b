// SPDX-License-Identifier: GPL-3.0-or-later
// Presenting and pacing: polling loops move at 60 frames a second and never
// spin; the retrace-paced main loop is not slowed; a moving pointer is shown
// at its new place during every wait and a still one presents nothing; the
// window close reaches the quit handler from any loop.
#include <span>
#include <string>
#include <vector>

#include "tests/kit/kit_fixture.h"

namespace {

using Pacing = KitTest;
constexpr double kFrame = 1.0 / 60.0;

TEST_F(Pacing, PollingLoopAdvancesOneFramePerExtraPoll) {
    for (int i = 0; i < 10; ++i) kit_mouse_status();
    EXPECT_NEAR(backend.now(), 9 * kFrame, 1e-9);
    EXPECT_EQ(backend.frames_presented(), 1) << "the first frame, then nothing changed";

    for (int i = 0; i < 5; ++i) kit_read_key();
    EXPECT_NEAR(backend.now(), 13 * kFrame, 1e-9) << "the first key read after a present does not wait";
}

TEST_F(Pacing, ModalLoopReadingKeyAndMouseWaitsOnceAPass) {
    for (int pass = 0; pass < 7; ++pass) {
        kit_read_key();
        kit_mouse_status();
    }
    EXPECT_NEAR(backend.now(), 6 * kFrame, 1e-9);
}

TEST_F(Pacing, MainLoopIsPacedByTheRetraceAlone) {
    for (int pass = 0; pass < 6; ++pass) {
        kit_mouse_status();
        kit_read_key();
        kit_wait_retrace(10);
    }
    EXPECT_NEAR(backend.now(), 1.0, 1e-9);
}

// Where the pointer's tip is in a frame of a page filled with colour 7: the
// default arrow's first row is its tip alone, so the first other pixel.
struct TipAt {
    double at = 0;
    int x = -1;
    int y = -1;
};
TipAt find_tip(double at, std::span<const std::uint8_t> frame) {
    for (std::size_t i = 0; i < frame.size(); ++i) {
        if (frame[i] != 7) return {at, static_cast<int>(i % kScreenWidth), static_cast<int>(i / kScreenWidth)};
    }
    return {at, -1, -1};
}

class PointerFrames : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        kit_fill_box(kModeSet, 7, 0, 0, kScreenWidth - 1, kScreenHeight - 1);
        kit_mouse_show();
        backend.set_present_observer(
            [this](double at, std::span<const std::uint8_t> frame) { tips.push_back(find_tip(at, frame)); });
    }
    std::vector<TipAt> tips;
};

TEST_F(PointerFrames, PointerFollowsAScriptedMotionWithinASixtiethDuringATenRetraceWait) {
    kit_wait_retrace(1);  // the pass before: its frame shows the pointer at rest
    const double start = backend.now();
    // A move every 7 ms along a line: faster than frames can follow.
    constexpr int kMoves = 20;
    for (int k = 0; k < kMoves; ++k) backend.move_mouse(start + 0.005 + 0.007 * k, 100 + 10 * k, 200 + k);
    tips.clear();
    kit_wait_retrace(10);
    ASSERT_FALSE(tips.empty());
    EXPECT_GE(tips.front().at, start + 0.005) << "nothing changed before the first move: no frame of its own";
    for (int k = 0; k < kMoves; ++k) {
        const double moved_at = start + 0.005 + 0.007 * k;
        // Some frame within a sixtieth after the move shows it there or further on.
        bool shown = false;
        for (const TipAt& tip : tips) {
            if (tip.at + 1e-9 >= moved_at && tip.at <= moved_at + kFrame + 1e-9 && tip.x >= 100 + 10 * k) shown = true;
        }
        EXPECT_TRUE(shown) << "move " << k << " at " << moved_at;
    }
    EXPECT_EQ(tips.back().x, 100 + 10 * (kMoves - 1));
    EXPECT_EQ(tips.back().y, 200 + kMoves - 1);
    for (std::size_t i = 1; i < tips.size(); ++i) {
        EXPECT_GE(tips[i].at - tips[i - 1].at, kFrame - 1e-9) << "at most 60 frames a second";
    }
    EXPECT_NEAR(backend.now(), start + 10 * kFrame, 1e-9) << "the wait still lasts ten retraces";
}

TEST_F(PointerFrames, IdleWaitsPresentNothingNew) {
    kit_wait_retrace(10);
    EXPECT_EQ(backend.frames_presented(), 1) << "only the retrace wait's own frame";
    kit_delay(1.0);
    EXPECT_EQ(backend.frames_presented(), 1);
    backend.move_mouse(backend.now() + 0.1, 320, 240);  // where it already is: no motion
    kit_delay(0.5);
    EXPECT_EQ(backend.frames_presented(), 1);
}

TEST_F(PointerFrames, PointerMovesDuringADelayAtMostSixtyFramesASecond) {
    const double start = backend.now();
    for (int k = 0; k < 240; ++k) backend.move_mouse(start + k / 240.0, 10 + k, 100);
    kit_delay(1.0);
    EXPECT_GE(backend.frames_presented(), 59);
    EXPECT_LE(backend.frames_presented(), 60);
    kit_delay(kFrame);  // the last move came less than a frame before the end
    EXPECT_EQ(backend.frame_pixel(249, 100), 0) << "the last place is shown a sixtieth later at most";
}

TEST_F(PointerFrames, HiddenPointerOrHandlingOffPresentsNothing) {
    kit_mouse_hide();
    backend.move_mouse(0.1, 50, 50);
    kit_delay(0.5);
    EXPECT_EQ(backend.frames_presented(), 0);
    kit_mouse_show();
    kit_text_mode();  // ends mouse handling
    backend.move_mouse(0.7, 60, 60);
    kit_delay(0.5);
    EXPECT_EQ(backend.frames_presented(), 0);
}

TEST_F(PointerFrames, PollingLoopsGetNoExtraFramesForTheMotion) {
    for (int k = 0; k < 60; ++k) backend.move_mouse(k / 120.0, 10 + k, 100);
    for (int i = 0; i < 31; ++i) kit_mouse_status();
    EXPECT_EQ(backend.frames_presented(), 30) << "one frame a pass, the pointer in it";
    EXPECT_EQ(backend.frame_pixel(69, 100), 0);
}

TEST_F(Pacing, ALoopAtRestWakesTenTimesASecondAndInputWakesItAtOnce) {
    for (int i = 0; i < 18; ++i) kit_mouse_status();  // the first frame, then a quarter of a second with nothing new
    const double resting = backend.now();
    kit_mouse_status();
    EXPECT_NEAR(backend.now() - resting, 0.1, 1e-9) << "a pass at rest waits a tenth of a second";
    backend.key(backend.now() + 0.03, "x");
    const double before = backend.now();
    kit_mouse_status();
    EXPECT_NEAR(backend.now() - before, 0.03, 1e-9) << "the key ends the wait";
    EXPECT_EQ(kit_read_key(), "x");
    const double awake = backend.now();
    kit_mouse_status();
    EXPECT_NEAR(backend.now() - awake, kFrame, 1e-9) << "after input, a sixtieth again";
}

TEST_F(Pacing, ALoopThatDrawsNeverRests) {
    for (int i = 0; i < 60; ++i) {
        kit_fill_box(kModeSet, i % 2 == 0 ? 4 : 5, 0, 0, 9, 9);
        kit_mouse_status();
    }
    EXPECT_NEAR(backend.now(), 59 * kFrame, 1e-9);
    EXPECT_EQ(backend.frames_presented(), 59);
}

TEST_F(Pacing, AFrameOverdueIsPresentedWithoutWaiting) {
    kit_mouse_status();
    kit_delay(0.1);
    kit_mouse_status();
    EXPECT_NEAR(backend.now(), 0.1, 1e-9);
    EXPECT_EQ(backend.frames_presented(), 1);
}

TEST_F(Pacing, RetraceWaitPresentsThenWaits) {
    kit_fill_box(kModeSet, 7, 0, 0, 9, 9);
    kit_wait_retrace(3);
    EXPECT_NEAR(backend.now(), 3 * kFrame, 1e-9);
    EXPECT_EQ(backend.frames_presented(), 1);
    EXPECT_EQ(backend.frame_pixel(5, 5), 7);
    kit_fill_box(kModeSet, 8, 0, 0, 9, 9);
    kit_wait_retrace(0);
    EXPECT_NEAR(backend.now(), 3 * kFrame, 1e-9);
    EXPECT_EQ(backend.frames_presented(), 2);
    EXPECT_EQ(backend.frame_pixel(5, 5), 8);
    kit_wait_retrace(2);
    EXPECT_EQ(backend.frames_presented(), 2) << "nothing changed: no frame";
    EXPECT_NEAR(backend.now(), 5 * kFrame, 1e-9) << "but the wait is as long";
}

// What counts as a change of the picture shown: every case starts from a
// presented frame and polls twice, which presents exactly when it changed.
struct ShownChange {
    const char* name;
    void (*change)();
    int frames;  // presented by the second poll
};

void PrintTo(const ShownChange& c, std::ostream* os) { *os << c.name; }

const ShownChange kShownChanges[] = {
    {"nothing", [] {}, 0},
    {"a box on page 0", [] { kit_fill_box(kModeSet, 9, 10, 10, 20, 20); }, 1},
    {"a box on page 1, not shown",
     [] {
         kit_set_active_page(1);
         kit_fill_box(kModeSet, 9, 10, 10, 20, 20);
         kit_set_active_page(0);
     },
     0},
    {"text on page 0", [] { kit_draw_text(kModeSet, 4, 15, "Ostmere", 100, 100); }, 1},
    {"the same pixels again", [] { kit_fill_box(kModeSet, 0, 0, 0, 639, 479); }, 0},
    {"a region scroll",
     [] {
         kit_fill_box(kModeSet, 3, 0, 0, 9, 0);
         kit_scroll_down(0, 0, 9, 9, 1, 0);
     },
     1},
    {"page 1 made visible",
     [] {
         kit_set_active_page(1);
         kit_fill_box(kModeSet, 9, 0, 0, 9, 9);
         kit_set_active_page(0);
         kit_set_visible_page(0, 0, 1);
     },
     1},
    {"the pointer shown", [] { kit_mouse_show(); }, 1},
    {"the pointer shown and hidden again",
     [] {
         kit_mouse_show();
         kit_mouse_hide();
     },
     0},
};

class ShownChanges : public KitTest, public ::testing::WithParamInterface<ShownChange> {};

TEST_P(ShownChanges, PresentOnlyWhatChanged) {
    kit_mouse_status();
    kit_mouse_status();  // the first frame
    ASSERT_EQ(backend.frames_presented(), 1);
    GetParam().change();
    kit_mouse_status();
    EXPECT_EQ(backend.frames_presented(), 1 + GetParam().frames);
    for (int i = 0; i < 600; ++i) kit_mouse_status();  // ten seconds at rest
    EXPECT_EQ(backend.frames_presented(), 1 + GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Pacing, ShownChanges, ::testing::ValuesIn(kShownChanges),
                         [](const ::testing::TestParamInfo<ShownChange>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9'))
                                     name += *c;
                             }
                             return name;
                         });

TEST_F(Pacing, WaitingForTheReleaseEndsWhenTheButtonIsLetGo) {
    backend.press_mouse(0, 10, 10);
    backend.release_mouse(0.5, 10, 10);
    int polls = 0;
    while (kit_mouse_status().buttons != 0) ASSERT_LT(++polls, 1000);
    EXPECT_NEAR(backend.now(), 0.5, kFrame);
}

int quit_calls = 0;
void count_quit() { ++quit_calls; }

TEST_F(Pacing, WindowCloseCallsTheQuitHandlerFromAnyPollingLoop) {
    quit_calls = 0;
    kit_set_quit_handler(count_quit);
    backend.quit(0.25);
    for (int i = 0; i < 30 && quit_calls == 0; ++i) kit_mouse_status();
    EXPECT_EQ(quit_calls, 1);
    EXPECT_NEAR(backend.now(), 0.25, kFrame);

    backend.quit(backend.now());
    kit_wait_retrace(1);
    EXPECT_EQ(quit_calls, 2);
    backend.quit(backend.now());
    kit_read_key();
    EXPECT_EQ(quit_calls, 3);
}

TEST_F(Pacing, WindowCloseWithoutAHandlerIsIgnored) {
    backend.quit(0);
    kit_mouse_status();
    EXPECT_EQ(backend.pending_events(), 0u);
}

TEST_F(Pacing, ClockIsTheBackendsSecondsSinceMidnight) {
    backend.set_seconds_since_midnight(3600.0);
    EXPECT_FLOAT_EQ(kit_clock(), 3600.0f);
    kit_delay(2.5);
    EXPECT_FLOAT_EQ(kit_clock(), 3602.5f);
    kit_delay(-1.0);
    EXPECT_FLOAT_EQ(kit_clock(), 3602.5f);
}

TEST_F(Pacing, MonotonicClockIgnoresTheTimeOfDay) {
    kit_delay(2.0);
    backend.set_seconds_since_midnight(100.0);  // set back by hours
    EXPECT_DOUBLE_EQ(kit_monotonic_clock(), 2.0);
    backend.set_seconds_since_midnight(86399.0);
    kit_delay(3.0);  // across midnight
    EXPECT_DOUBLE_EQ(kit_monotonic_clock(), 5.0);
    EXPECT_FLOAT_EQ(kit_clock(), 2.0f);
}

}  // namespace

namespace {

// Every drawing operation of the kit, on every kind of page: presented
// exactly when it lands where the screen shows it. Each draws near the top
// left, within the rows a display start of 10 leaves of the next page.
struct Drawing {
    const char* name;
    void (*draw)();
};

const std::vector<std::uint16_t>& small_block() {
    static const std::vector<std::uint16_t> block = KitTest::make_block(4, 4, [](int x, int) { return 9 + x; });
    return block;
}

const Drawing kDrawings[] = {
    {"a line", [] { kit_draw_line(kModeSet, 9, 10, 2, 30, 6); }},
    {"a rectangle", [] { kit_draw_rect(kModeSet, 9, 10, 2, 30, 6); }},
    {"a box", [] { kit_fill_box(kModeSet, 9, 10, 2, 30, 6); }},
    {"text", [] { kit_draw_text(kModeSet, 4, 15, "Ostmere", 10, 0); }},
    {"a block", [] { kit_block_put(kModeSet, 10, 2, small_block()); }},
    {"a sprite", [] { kit_sprite_put(kModeSet, 15, 10, 2, small_block()); }},
    {"a scroll up", [] { kit_scroll_up(10, 2, 30, 6, 1, 5); }},
    {"a scroll down", [] { kit_scroll_down(10, 2, 30, 6, 1, 5); }},
};

struct Where {
    const char* name;
    int page;       // drawn on
    int display_y;  // the display start in page 0, shown
    int frames;     // presented for the drawing
};

const Where kWheres[] = {
    {"the shown page", 0, 0, 1},
    {"a page not shown", 1, 0, 0},
    {"the sprite sheet's page", 2, 0, 0},
    {"the next page, where the display start reaches into it", 1, 10, 1},
};

}  // namespace

TEST(ShownChangesTable, EveryDrawingOnEveryKindOfPage) {
    for (const Drawing& drawing : kDrawings) {
        for (const Where& where : kWheres) {
            HeadlessBackend backend;
            kit_use_backend(backend);
            kit_set_visible_page(0, where.display_y, 0);
            kit_mouse_status();
            kit_mouse_status();  // the first frame
            ASSERT_EQ(backend.frames_presented(), 1);
            kit_set_active_page(where.page);
            drawing.draw();
            kit_set_active_page(0);
            kit_mouse_status();
            kit_mouse_status();
            EXPECT_EQ(backend.frames_presented(), 1 + where.frames) << drawing.name << " on " << where.name;
            kit_forget_backend(backend);
        }
    }
}
