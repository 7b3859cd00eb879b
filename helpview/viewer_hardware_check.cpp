// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's machine check and its messages.
#include "helpview/viewer_hardware_check.h"

#include <array>
#include <string>
#include <string_view>

#include "kit/kit.h"
#include "lifecycle/check_report.h"

namespace {

// The tests run in this order...
enum Mark { kProcessor, kCard, kMemory, kMode, kMouse, kMarkCount };

constexpr int kLeastProcessorClass = 386;
constexpr std::string_view kBoxTitle = "Ostmere Help";

struct Message {
    Mark mark;
    std::string_view text;
};
// ...but their lines are printed in this one: the mouse before the mode.
constexpr std::array<Message, kMarkCount> kMessages = {{
    {kProcessor, "This system doesn't have a detectable 386 or better CPU."},
    {kCard, "This system does not have a compatible VESA SVGA video card."},
    {kMemory, "This system has insufficient video memory for this program."},
    {kMouse, "This program requires an installed DOS mouse driver."},
    {kMode, "The program was unable to switch to the 640x480 video mode."},
}};
constexpr std::string_view kClosingLine = "PRESS ANY KEY TO RETURN TO THE OPERATING SYSTEM";

}  // namespace

bool check_viewer_hardware(int minimum_video_memory_kb) {
    std::array<bool, kMarkCount> marks{};
    marks[kProcessor] = kit_detect_cpu() < kLeastProcessorClass;
    marks[kCard] = kit_detect_svga() <= 0;
    // The memory is known only once the card was recognised.
    marks[kMemory] = kit_video_memory() < minimum_video_memory_kb;
    marks[kMode] = kit_mode_640() == 0;
    const bool mouse_found = kit_detect_mouse() > 0;
    marks[kMouse] = !mouse_found;
    if (mouse_found) kit_mouse_start();

    bool any = false;
    for (bool mark : marks) any = any || mark;
    if (!any) return true;

    std::array<std::string, kMarkCount + 2> lines;
    std::size_t count = 0;
    for (const Message& message : kMessages) {
        if (marks[message.mark]) lines[count++] = std::string(message.text);
    }
    lines[count++] = std::string(kClosingLine);
    if (marks[kCard]) {
        std::string cause = no_display_line();
        if (!cause.empty()) lines[count++] = std::move(cause);
    }
    // A viewer started from a desktop launcher has nobody at a terminal: never hang.
    report_check_failure(kBoxTitle, std::span<const std::string>(lines.data(), count), kCheckTextLightGrey);
    return false;
}
