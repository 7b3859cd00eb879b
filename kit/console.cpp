// SPDX-License-Identifier: GPL-3.0-or-later
// The text-mode console, handed to the backend.
#include "kit/kit_state.h"

#include <string>

using kit_detail::backend;

void kit_text_colour(int foreground, int background) { backend().console_colour(foreground, background); }
void kit_text_clear() { backend().console_clear(); }
void kit_text_print_line(std::string_view line) { backend().console_print_line(line); }
bool kit_input_is_terminal() { return backend().console_is_terminal(); }
void kit_text_wait_key() { backend().console_wait_key(); }

std::string kit_display_failure() {
    // The flag holds the answer of the last kit_detect_svga; once it is true the backend is not
    // asked for a reason.
    if (kit_detail::kit_state().display_found) return {};
    return backend().display_failure();
}

void kit_text_print_error_line(std::string_view line) { backend().console_print_error_line(line); }

bool kit_message_box(std::string_view title, std::span<const std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        // The newline goes in front of a line once the text holds something, so none trails: "a",
        // "", "b" become "a\n\nb", and no lines at all give an empty text.
        if (!text.empty()) text += '\n';
        text += line;
    }
    return backend().show_message_box(title, text);
}
