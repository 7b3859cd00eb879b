// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/check_report.h"

#include "kit/kit.h"
#include "lifecycle/datapack/end_signals.h"

namespace {

constexpr int kTextBackground = 0;  // black

}  // namespace

void report_check_failure(std::string_view title, std::span<const std::string> lines, int colour) {
    // The program ends after this; a signal may end the key wait as a key would.
    forward_end_signals();
    kit_text_mode();
    kit_text_colour(colour, kTextBackground);
    kit_text_clear();
    for (const std::string& line : lines) kit_text_print_line(line);
    if (kit_input_is_terminal()) {
        kit_text_wait_key();
        return;
    }
    // Started from a desktop launcher: nobody reads the standard output.
    if (kit_message_box(title, lines)) return;
    for (const std::string& line : lines) kit_text_print_error_line(line);
}

std::string no_display_line() {
    const std::string reason = kit_display_failure();
    if (reason.empty()) return {};
    return "No display could be opened: " + reason + ".";
}
