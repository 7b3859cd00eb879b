// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/hardware_check.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kit/backends/headless_backend.h"
#include "kit/kit.h"

namespace {

// Runs check_hardware against machines faked through a HeadlessBackend and compares what it
// returns, prints and leaves open. One table varies the machine and its requirements and expects
// the exact lines in order; a second keeps the requirements and varies where the lines can be
// read. Two separate tests count attempts to open graphics, and the last counts waits for a key.
// Each test makes its backend current with kit_use_backend before the check, because
// check_hardware is not handed one.
const std::string kProcessor = "This system has insufficient processing power for this program";
const std::string kCard = "This system does not have a compatible SVGA video card";
const std::string kMemory = "This system has insufficient video memory for this program";
const std::string kMode = "The program was unable to switch to the required video resolution";
const std::string kMouse = "This program requires a mouse";
const std::string kJoystick = "This program requires a joystick";
const std::string kClosing = "PRESS ANY KEY TO RETURN TO THE OPERATING SYSTEM";

// After the closing line when there is no display at all, with the headless backend's reason.
const std::string kNoDisplay = "No display could be opened: the headless backend has no display.";

// Filled by position. The cases below show the second value held against video memory (32000 is
// refused), the third against the processor (686 is refused), the fourth against mice and the last
// against joysticks. A fourth value of 2 passes with no mouse at all, where 1 is refused.
constexpr HardwareRequirements kGame{640, 1024, 386, 2, 0};

// The defaults meet kGame, so a case that gives {} here varies the requirements alone. Rows fill
// the fields by position, so their order is part of the table.
struct Machine {
    bool display = true;
    bool window_opens = true;
    int mice = 1;
    int joysticks = 0;
};

struct Case {
    const char* name;
    Machine machine;
    HardwareRequirements required;
    std::vector<std::string> lines;  // empty: the check passes
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// without it a failing case is shown as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class HardwareCheck : public testing::TestWithParam<Case> {};

TEST_P(HardwareCheck, ReportsEveryShortcomingInOrder) {
    const Case& c = GetParam();
    HeadlessBackend backend;
    backend.set_display_available(c.machine.display);
    backend.set_open_graphics_result(c.machine.window_opens);
    backend.set_mouse_count(c.machine.mice);
    backend.set_joystick_count(c.machine.joysticks);
    kit_use_backend(backend);

    const bool passed = check_hardware(c.required);

    std::vector<std::string> printed;
    for (const auto& line : backend.console_lines()) {
        printed.push_back(line.text);
        EXPECT_EQ(line.foreground, 15);
        EXPECT_EQ(line.background, 0);
    }
    // A pass is silent: not even the closing line is printed, and the mouse is left visible, also
    // in the passing case with no mice.
    if (c.lines.empty()) {
        EXPECT_TRUE(passed);
        EXPECT_TRUE(printed.empty());
        EXPECT_TRUE(kit_mouse_visible());
    } else {
        std::vector<std::string> expected = c.lines;
        expected.push_back(kClosing);
        // NoDisplay thus expects five lines: its three shortcomings, kClosing, then kNoDisplay.
        // WindowDoesNotOpen has a display and ends at kClosing, its second line.
        if (!c.machine.display) expected.push_back(kNoDisplay);
        EXPECT_FALSE(passed);
        EXPECT_EQ(printed, expected);
        EXPECT_FALSE(backend.graphics_open());
        EXPECT_EQ(backend.console_clears(), 1);
    }
}

// EverythingMissing pins the order of all six messages, since the vectors are compared element by
// element. Names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Machines, HardwareCheck,
    testing::Values(Case{"FitMachine", {}, kGame, {}},
                    Case{"NoDisplay", {false, false, 0, 0}, kGame, {kCard, kMemory, kMode}},
                    Case{"WindowDoesNotOpen", {true, false, 1, 0}, kGame, {kMode}},
                    Case{"ProcessorBelowTheRequiredClass", {}, {640, 1024, 686, 2, 0}, {kProcessor}},
                    Case{"TooLittleVideoMemory", {}, {640, 32000, 386, 2, 0}, {kMemory}},
                    Case{"MouseLookedForButNotRequired", {true, true, 0, 0}, kGame, {}},
                    Case{"MouseRequiredAndMissing", {true, true, 0, 0}, {640, 1024, 386, 1, 0}, {kMouse}},
                    Case{"JoystickRequiredAndMissing", {}, {640, 1024, 386, 0, 1}, {kJoystick}},
                    Case{"JoystickRequiredAndPresent", {true, true, 1, 2}, {640, 1024, 386, 0, 1}, {}},
                    Case{"EverythingMissing",
                         {false, false, 0, 0},
                         {640, 1024, 686, 1, 1},
                         {kProcessor, kCard, kMemory, kMode, kMouse, kJoystick}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(HardwareCheckMode, UnknownWidthSwitchesNoMode) {
    HeadlessBackend backend;
    kit_use_backend(backend);
    EXPECT_TRUE(check_hardware({1024, 1024, 386, 2, 0}));
    EXPECT_EQ(backend.open_graphics_calls(), 0);
}

// The window would open here; only the display is gone. The count of 1 shows that a failed card
// does not end the check early.
TEST(HardwareCheckMode, ModeIsTriedEvenWhenTheCardFailed) {
    HeadlessBackend backend;
    backend.set_display_available(false);
    kit_use_backend(backend);
    EXPECT_FALSE(check_hardware(kGame));
    EXPECT_EQ(backend.open_graphics_calls(), 1);
}

// Who gets to see the lines: a terminal, a message box, standard error.
struct Audience {
    const char* name;
    bool terminal;
    bool display;
    bool window_opens;
    // The fields above set up the backend; from here on they are what the check is expected to do.
    int key_waits;
    bool box;
    bool standard_error;
};

void PrintTo(const Audience& a, std::ostream* out) { *out << a.name; }

class HardwareCheckAudience : public testing::TestWithParam<Audience> {};

TEST_P(HardwareCheckAudience, TheLinesReachSomebody) {
    const Audience a = GetParam();
    HeadlessBackend backend;
    backend.set_console_is_terminal(a.terminal);
    backend.set_display_available(a.display);
    backend.set_open_graphics_result(a.window_opens);
    backend.set_display_failure("DISPLAY is not set; x11 not available");
    kit_use_backend(backend);
    EXPECT_FALSE(check_hardware(kGame, "Ostmere"));

    std::vector<std::string> printed;
    std::string joined;
    for (const auto& line : backend.console_lines()) {
        printed.push_back(line.text);
        joined += (joined.empty() ? "" : "\n") + line.text;
    }
    // Stops the test here if nothing was printed, because back() on an empty vector is undefined.
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(backend.console_key_waits(), a.key_waits);
    if (a.box) {
        ASSERT_EQ(backend.message_boxes().size(), 1u);
        EXPECT_EQ(backend.message_boxes()[0].title, "Ostmere");
        EXPECT_EQ(backend.message_boxes()[0].text, joined) << "the same lines as on the console";
    } else {
        EXPECT_TRUE(backend.message_boxes().empty());
    }
    // Standard error gets either the very lines of the console or nothing.
    EXPECT_EQ(backend.error_lines(), a.standard_error ? printed : std::vector<std::string>{});
    if (!a.display) {
        EXPECT_EQ(printed.back(), "No display could be opened: DISPLAY is not set; x11 not available.");
        EXPECT_EQ(printed[printed.size() - 2], kClosing);
    } else {
        EXPECT_EQ(printed.back(), kClosing) << "a display was there: the card is not blamed on it";
    }
}

// The four pairings of terminal and display. No window opens in any row, so the check always has
// something to report.
INSTANTIATE_TEST_SUITE_P(Starts, HardwareCheckAudience,
                         testing::Values(Audience{"TerminalWithoutDisplay", true, false, false, 1, false, false},
                                         Audience{"TerminalWithDisplay", true, true, false, 1, false, false},
                                         Audience{"LauncherWithDisplay", false, true, false, 0, true, false},
                                         Audience{"LauncherWithoutDisplay", false, false, false, 0, false, true}),
                         [](const testing::TestParamInfo<Audience>& info) { return std::string(info.param.name); });

TEST(HardwareCheckWait, WaitsForAKeyOnlyAtATerminal) {
    for (bool terminal : {false, true}) {
        // A new backend for each round keeps the first round's waits out of the second's count.
        HeadlessBackend backend;
        backend.set_display_available(false);
        backend.set_console_is_terminal(terminal);
        kit_use_backend(backend);
        EXPECT_FALSE(check_hardware(kGame));
        EXPECT_EQ(backend.console_key_waits(), terminal ? 1 : 0) << "terminal " << terminal;
    }
}

}  // namespace
