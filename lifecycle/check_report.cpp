// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/check_report.h"

#include "kit/kit.h"
#include "lifecycle/datapack/end_signals.h"

namespace {

constexpr int kTextBackground = 0;  // black

}  // namespace

FailureSeen show_away_from_a_terminal(std::string_view title, std::span<const std::string> lines) {
    if (kit_input_is_terminal()) return FailureSeen::AtTerminal;
    // Started from a desktop launcher: nobody reads the standard output.
    forward_end_signals();
    return kit_message_box(title, lines) ? FailureSeen::InMessageBox : FailureSeen::NowhereYet;
}

bool report_where_seen(std::string_view title, std::span<const std::string> lines) {
    for (const std::string& line : lines) kit_text_print_line(line);
    const FailureSeen seen = show_away_from_a_terminal(title, lines);
    if (seen == FailureSeen::NowhereYet) {
        for (const std::string& line : lines) kit_text_print_error_line(line);
    }
    return seen == FailureSeen::AtTerminal;
}

void report_check_failure(std::string_view title, std::span<const std::string> lines, int colour) {
    // The program ends after this; a signal may end the key wait as a key would.
    forward_end_signals();
    kit_text_mode();
    kit_text_colour(colour, kTextBackground);
    kit_text_clear();
    if (report_where_seen(title, lines)) kit_text_wait_key();
}

int report_unusable_game_folder(std::string_view program, std::string_view title, const std::string& why) {
    const std::string line = std::string(program) + ": " + why;
    // On standard error whoever started it, so that a launcher's log keeps it too.
    kit_text_print_error_line(line);
    show_away_from_a_terminal(title, std::span<const std::string>(&line, 1));
    return 1;
}

std::string no_display_line() {
    const std::string reason = kit_display_failure();
    if (reason.empty()) return {};
    return "No display could be opened: " + reason + ".";
}
