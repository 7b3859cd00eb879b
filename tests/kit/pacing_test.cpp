// Presenting and pacing: polling loops move at 60 frames a second and never
// spin; the retrace-paced main loop is not slowed; the window close reaches
// the quit handler from any loop.
#include "tests/kit/kit_fixture.h"

namespace {

using Pacing = KitTest;
constexpr double kFrame = 1.0 / 60.0;

TEST_F(Pacing, PollingLoopAdvancesOneFramePerExtraPoll) {
    for (int i = 0; i < 10; ++i) kit_mouse_status();
    EXPECT_NEAR(backend.now(), 9 * kFrame, 1e-9);
    EXPECT_EQ(backend.frames_presented(), 9);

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
    EXPECT_EQ(backend.frames_presented(), 6);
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
    kit_wait_retrace(0);
    EXPECT_NEAR(backend.now(), 3 * kFrame, 1e-9);
    EXPECT_EQ(backend.frames_presented(), 2);
}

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

}  // namespace
