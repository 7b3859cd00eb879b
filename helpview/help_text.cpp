// Reading a help text into the viewer's lines.
#include <fstream>

#include "helpview/help_buttons.h"
#include "helpview/help_page.h"

using namespace viewer_layout;

void load_help_text(ViewerState& viewer, const std::string& file) {
    const int previous_count = viewer.line_count;
    int count = 0;
    bool ended = false;
    std::ifstream in(file, std::ios::binary);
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
