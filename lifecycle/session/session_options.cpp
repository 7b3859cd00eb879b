// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/session/session.h"

// Turns the parsed command line into session settings or a one-line error. The first broken rule
// wins, so --window and --saved-game-to without --replay name only --window.
std::variant<SessionOptions, std::string> session_options(const CommandLine& line) {
    SessionOptions options;
    options.record = line.value("--record");
    options.replay = line.value("--replay");
    options.saved_game_to = line.value("--saved-game-to");
    options.window = line.has("--window");
    for (const auto* value : {&options.record, &options.replay, &options.saved_game_to}) {
        // An option left out is nullopt and passes; "--record=" gives an empty string and is
        // refused here.
        if (*value && (*value)->empty()) return std::string("a file name is missing (see --help)");
    }
    if (options.record && options.replay) return std::string("--record and --replay cannot be used together");
    if (!options.replay && (options.window || options.saved_game_to)) {
        return std::string(options.window ? "--window" : "--saved-game-to") + " goes with --replay (see --help)";
    }
    return options;
}
