// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a help text into the viewer's lines.
#include <sstream>

#include "files/file_reading.h"
#include "helpview/help_buttons.h"
#include "helpview/help_page.h"
#include "present/file_faults.h"

using namespace viewer_layout;

namespace {
// 5000 lines of a full row each, with room to spare.
constexpr std::size_t kMaxHelpTextBytes = 1024 * 1024;
}  // namespace

void load_help_text(ViewerState& viewer, const std::string& file) {
    const int previous_count = viewer.line_count;
    int count = 0;
    bool ended = false;
    // Read whole and without blocking: a FIFO or a device in its place is an
    // unreadable text (an empty page), never a hang.
    const FileRead read = read_regular_file(file, kMaxHelpTextBytes);
    // Named once, as an unusable picture is, rather than an empty page without a word.
    if (!read.ok() && viewer.reported_texts.first_report(file)) report_unusable_file("help text", file, read.error);
    std::istringstream in(read.bytes);
    std::string line;
    while (in && count < kMaxHelpLines && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++count;
        viewer.help_lines[count] = line;
        if (trim_text(line) == kEndLine) {
            ended = true;
            break;
        }
    }
    // Nothing of an earlier, longer text may show below a shorter one.
    for (int i = count + 1; i <= previous_count; ++i) viewer.help_lines[i].clear();
    viewer.line_count = static_cast<std::int16_t>(count);
    viewer.text_line_count = static_cast<std::int16_t>(ended ? count - 1 : count);
}
