// SPDX-License-Identifier: GPL-3.0-or-later
// The headless backend that every test runs on: script order, the clocks,
// and the kit falling back when a backend goes away.
#include "tests/kit/kit_fixture.h"

namespace {

// Drives HeadlessBackend mostly without the kit: events are scripted for set times, wait and
// advance move the clock, and next_event hands over what is due. An event stays pending until it
// is taken, and while one is due a wait ends at once, so the order of these calls decides the
// times seen.
TEST(HeadlessBackend, EventsComeInTimeOrderThenScriptOrder) {
    HeadlessBackend b;
    b.key(0.2, "b");
    b.key(0.1, "a");
    b.key(0.2, "c");
    KitEvent e;
    EXPECT_FALSE(b.next_event(e));
    b.advance(0.2);
    std::string got;
    while (b.next_event(e)) got += e.key;
    EXPECT_EQ(got, "abc");
}

TEST(HeadlessBackend, ClicksPressAndRelease) {
    HeadlessBackend b;
    b.click(1.0, 5, 6, 1, 0.1);
    b.advance(2.0);
    KitEvent e;
    ASSERT_TRUE(b.next_event(e));
    EXPECT_EQ(e.type, KitEvent::Type::MouseDown);
    EXPECT_EQ(e.button, 1);
    EXPECT_EQ(e.x, 5);
    ASSERT_TRUE(b.next_event(e));
    EXPECT_EQ(e.type, KitEvent::Type::MouseUp);
    EXPECT_FALSE(b.next_event(e));
}

TEST(HeadlessBackend, WallClockStartsAtEightAndWrapsAtMidnight) {
    HeadlessBackend b;
    EXPECT_FLOAT_EQ(b.seconds_since_midnight(), 28800.0f);
    EXPECT_EQ(b.monotonic_seconds(), 0.0);
    // 86399 is one second before midnight: 86399 + 2 - 86400 = 1. Setting the wall clock leaves
    // the monotonic clock alone, so that one reads 2.
    b.set_seconds_since_midnight(86399.0);
    b.advance(2.0);
    EXPECT_FLOAT_EQ(b.seconds_since_midnight(), 1.0f);
    EXPECT_DOUBLE_EQ(b.monotonic_seconds(), 2.0);
    b.wait(-1.0);
    EXPECT_DOUBLE_EQ(b.monotonic_seconds(), 2.0);
}

TEST(HeadlessBackend, WaitEndsWhenAScriptedEventComesDueButAdvanceDoesNot) {
    HeadlessBackend b;
    b.move_mouse(0.3, 1, 1);
    b.wait(1.0);
    EXPECT_DOUBLE_EQ(b.now(), 0.3) << "as input ends a real wait";
    b.wait(1.0);
    EXPECT_DOUBLE_EQ(b.now(), 0.3) << "an event due now ends it at once";
    KitEvent e;
    ASSERT_TRUE(b.next_event(e));
    // With the due event taken, this wait runs in full, from 0.3 to 1.3.
    b.wait(1.0);
    EXPECT_DOUBLE_EQ(b.now(), 1.3);
    b.key(1.5, "a");
    b.advance(1.0);
    EXPECT_DOUBLE_EQ(b.now(), 2.3) << "advance moves the whole time";
}

TEST(HeadlessBackend, KitFallsBackWhenTheBackendGoesAway) {
    {
        HeadlessBackend b;
        kit_use_backend(b);
        EXPECT_EQ(&kit_backend(), &b);
    }
    KitBackend& fallback = kit_backend();
    // The block above destroyed b while the kit was using it. The cast gives null unless the
    // replacement is headless too.
    EXPECT_NE(dynamic_cast<HeadlessBackend*>(&fallback), nullptr);
    kit_wait_retrace(1);  // still safe to use
    kit_mouse_status();
}

}  // namespace
