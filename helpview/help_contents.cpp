// SPDX-License-Identifier: GPL-3.0-or-later
// Contents lines that take the reader to their heading.
#include "helpview/help_contents.h"

#include <string>
#include <string_view>

#include "helpview/help_page.h"
#include "helpview/viewer_layout.h"
#include "kit/kit.h"

using namespace viewer_layout;

namespace {

constexpr std::string_view kHighlight = "**";
constexpr std::string_view kPicture = "&&";
// A heading named by fewer letters would be found by chance.
constexpr std::size_t kShortestName = 4;

// The line's first words: from its first letter to two blanks in a row (or its end).
std::string_view first_words(std::string_view line) {
    const std::size_t from = line.find_first_not_of(' ');
    if (from == std::string_view::npos) return {};
    line.remove_prefix(from);
    const std::size_t gap = line.find("  ");
    return gap == std::string_view::npos ? line : line.substr(0, gap);
}

// "**Houses and a growing colony" begins with the words "Houses"; "**House" does not.
bool heading_begins_with(std::string_view heading, std::string_view words) {
    if (heading.substr(0, kHighlight.size()) != kHighlight) return false;
    heading.remove_prefix(kHighlight.size());
    if (heading.substr(0, words.size()) != words) return false;
    if (heading.size() == words.size()) return true;
    const char next = heading[words.size()];
    return next == ' ' || next == ':' || next == ',' || next == '.';
}

}  // namespace

int contents_target(const ViewerState& viewer, int line) {
    if (line < 1 || line > viewer.text_line_count) return 0;
    const std::string& text = viewer.help_lines[static_cast<std::size_t>(line)];
    if (text.rfind(kHighlight, 0) == 0 || text.rfind(kPicture, 0) == 0) return 0;
    const std::string_view words = first_words(text);
    if (words.size() < kShortestName) return 0;
    for (int later = line + 1; later <= viewer.text_line_count; ++later) {
        if (heading_begins_with(viewer.help_lines[static_cast<std::size_t>(later)], words)) return later;
    }
    return 0;
}

void follow_contents_click(ViewerState& viewer) {
    const KitMouse& mouse = viewer.last_mouse;
    const Box& panel = kTextPanel.interior;
    if (mouse.buttons != 1 || viewer.line_count <= 0 || mouse.x < panel.x1 || mouse.x > panel.x2 ||
        mouse.y < panel.y1 || mouse.y > panel.y2) {
        return;
    }
    // Row r covers kRowTop + kRowSpacing * r and the next kRowSpacing - 1 pixels.
    const int row = (mouse.y - kRowTop) / kRowSpacing;
    if (row < 1 || row > kPageRows) return;
    const int target = contents_target(viewer, viewer.top_line + row - 1);
    if (target > 0) move_help_lines(viewer, target - viewer.top_line);
}
