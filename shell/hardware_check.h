// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The machine check before the game draws anything: processor, display,
// video memory, the mode switch, a mouse and a joystick, each against a
// required value. On success the display is in graphics with the pointer
// shown; otherwise one line per shortcoming goes to the text console.

#include <cstdint>
#include <string_view>

// Mouse and joystick settings: 0 do not look, 1 required, 2 or more look but do not require.
struct HardwareRequirements {
    std::int16_t width = 640;  // 320, 640 or 800; anything else switches nothing
    std::int16_t video_memory_kb = 1024;
    std::int16_t processor_class = 386;
    std::int16_t mouse_setting = 2;
    std::int16_t joystick_setting = 0;
};

// Returns true when every test passed. On failure the messages go out
// through report_check_failure (lifecycle/check_report.h: the text console, then
// a key wait at a terminal, else a message box titled box_title, else
// standard error too) before it returns false; the caller then ends the
// program. Without any display a last line names the real cause.
bool check_hardware(const HardwareRequirements& required, std::string_view box_title = "Ostmere");
