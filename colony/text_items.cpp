// SPDX-License-Identifier: GPL-3.0-or-later
#include "colony/text_items.h"

// Cuts a file's text into lines and takes the text item out of one line; both return copies, so
// the results outlive the text.
std::string read_text_item(std::string_view line) {
    std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    std::string_view rest = line.substr(start);
    return std::string(rest.substr(0, rest.find(',')));
}

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(pos));
            break;
        }
        lines.emplace_back(text.substr(pos, end - pos));
        // CR LF is one end, but LF CR is two and leaves an empty line between.
        pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}
