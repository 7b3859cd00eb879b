// SPDX-License-Identifier: GPL-3.0-or-later
// Detection, mode switches, text mode and the console, as the hardware check uses them.
#include "tests/kit/kit_fixture.h"

namespace {

using Machine = KitTest;

// Asks the kit what hardware it finds and switches its modes, then looks at the backend's counters
// and recorded console lines to see what got through. The backend's answers are set before the kit
// is asked, as they decide the results, and kit_use_backend puts the kit back to its starting
// state.
TEST_F(Machine, ProcessorIsWellAboveA386) { EXPECT_GE(kit_detect_cpu(), 586); }

TEST_F(Machine, VideoMemoryIsKnownOnlyOnceADisplayWasFound) {
    struct Case {
        bool display;
        int card, memory_before, memory_after;
    };
    for (const Case& c : {Case{true, 1, 0, 1024}, Case{false, 0, 0, 0}}) {
        // Starting over drops what the first case detected; otherwise the second would begin with
        // 1024 instead of 0.
        kit_use_backend(backend);
        backend.set_display_available(c.display);
        EXPECT_EQ(kit_video_memory(), c.memory_before);
        EXPECT_EQ(kit_detect_svga(), c.card);
        EXPECT_EQ(kit_video_memory(), c.memory_after);
    }
}

TEST_F(Machine, EveryModeSwitchOpensThePicture) {
    for (int (*mode)() : {kit_mode_640, kit_mode_320, kit_mode_800}) {
        backend.set_open_graphics_result(true);
        EXPECT_EQ(mode(), 1);
        EXPECT_TRUE(backend.graphics_open());
        backend.set_open_graphics_result(false);
        EXPECT_EQ(mode(), 0);
    }
    // Two calls for each of three modes; failed openings count too.
    EXPECT_EQ(backend.open_graphics_calls(), 6);
}

TEST_F(Machine, MouseAndJoystickCountsComeFromTheBackend) {
    EXPECT_GT(kit_detect_mouse(), 0);
    EXPECT_EQ(kit_detect_joystick(), 0);
    backend.set_mouse_count(0);
    backend.set_joystick_count(2);
    // The new counts show on the next call, so the kit does not hold on to its first answer.
    EXPECT_EQ(kit_detect_mouse(), 0);
    EXPECT_EQ(kit_detect_joystick(), 2);
}

TEST_F(Machine, TextModeClosesTheWindow) {
    kit_mode_640();
    kit_text_mode();
    EXPECT_FALSE(backend.graphics_open());
    EXPECT_EQ(backend.close_graphics_calls(), 1);
}

TEST_F(Machine, ConsoleGoesToTheBackend) {
    kit_text_colour(15, 0);
    kit_text_clear();
    kit_text_print_line("This program requires a mouse");
    kit_text_colour(7, 1);
    kit_text_print_line("PRESS ANY KEY TO RETURN TO THE OPERATING SYSTEM");
    EXPECT_FALSE(kit_input_is_terminal());
    backend.set_console_is_terminal(true);
    EXPECT_TRUE(kit_input_is_terminal());
    kit_text_wait_key();

    // ASSERT ends the test if a line is missing, before the indexing below.
    ASSERT_EQ(backend.console_lines().size(), 2u);
    EXPECT_EQ(backend.console_lines()[0].text, "This program requires a mouse");
    // The colour set later does not touch a line already printed.
    EXPECT_EQ(backend.console_lines()[0].foreground, 15);
    EXPECT_EQ(backend.console_lines()[1].foreground, 7);
    EXPECT_EQ(backend.console_lines()[1].background, 1);
    EXPECT_EQ(backend.console_clears(), 1);
    EXPECT_EQ(backend.console_key_waits(), 1);
}

}  // namespace
