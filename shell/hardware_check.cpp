// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/hardware_check.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "kit/kit.h"
#include "lifecycle/check_report.h"

namespace {

enum Mark { kProcessor, kCard, kMemory, kMode, kMouse, kJoystick, kMarkCount };

constexpr std::array<std::string_view, kMarkCount> kMessages = {
    "This system has insufficient processing power for this program",
    "This system does not have a compatible SVGA video card",
    "This system has insufficient video memory for this program",
    "The program was unable to switch to the required video resolution",
    "This program requires a mouse",
    "This program requires a joystick",
};
constexpr std::string_view kClosingLine = "PRESS ANY KEY TO RETURN TO THE OPERATING SYSTEM";

int switch_mode(int width) {
    switch (width) {
    case 320: return kit_mode_320();
    case 640: return kit_mode_640();
    case 800: return kit_mode_800();
    default: return 1;  // no mode asked for: nothing to fail
    }
}

// A device setting above 0 looks for the device; only setting 1 requires it.
bool device_missing(int setting, int (*detect)()) {
    const int found = setting > 0 ? detect() : 0;
    return found <= 0 && setting == 1;
}

}  // namespace

bool check_hardware(const HardwareRequirements& required, std::string_view box_title) {
    std::array<bool, kMarkCount> marks{};
    marks[kProcessor] = kit_detect_cpu() < required.processor_class;
    marks[kCard] = kit_detect_svga() <= 0;
    // The memory is known only once the card was recognised.
    marks[kMemory] = kit_video_memory() < required.video_memory_kb;
    // The switch is tried even when earlier tests failed.
    marks[kMode] = switch_mode(required.width) == 0;
    marks[kMouse] = device_missing(required.mouse_setting, kit_detect_mouse);
    marks[kJoystick] = device_missing(required.joystick_setting, kit_detect_joystick);

    bool any = false;
    for (bool mark : marks) any = any || mark;
    if (!any) {
        kit_mouse_start();
        kit_mouse_show();
        return true;
    }

    // One line per mark, the closing line, and when no display was found at
    // all the line that names the real cause.
    std::array<std::string, kMarkCount + 2> lines;
    std::size_t count = 0;
    for (int m = 0; m < kMarkCount; ++m) {
        if (marks[m]) lines[count++] = kMessages[m];
    }
    lines[count++] = kClosingLine;
    if (marks[kCard]) {
        std::string cause = no_display_line();
        if (!cause.empty()) lines[count++] = std::move(cause);
    }
    // A program started from a desktop launcher has nobody at a terminal: never hang.
    report_check_failure(box_title, std::span<const std::string>(lines.data(), count));
    return false;
}
