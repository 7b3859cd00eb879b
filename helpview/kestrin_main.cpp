// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer: the command line, the window backend, then the viewer from
// start to end, recorded or replayed when asked.
#include <cstdio>
#include <exception>
#include <span>

#include "assets/icons/window_icons.h"
#include "files/held_signals.h"
#include "helpview/viewer_run.h"
#include "helpview/viewer_session.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_backend.h"
#include "lifecycle/check_report.h"
#include "lifecycle/datapack/end_signals.h"
#include "lifecycle/program_start.h"
#include "lifecycle/session/session.h"
#include "options/command_line.h"

namespace {

// The viewer never saves a game: the session options without --saved-game-to.
constexpr std::span<const OptionSpec> kViewerOptions = std::span(kSessionOptionSpecs).first(3);

constexpr ProgramText kText{
    "kestrin", "[--record FILE | --replay FILE [--window]]",
    "The help viewer of Ostmere: the island's history, its culture and how the game is played. Runs in a\n"
    "window in the current folder, which holds the data pack OSTMERE.QXD."};

int view(SdlBackend& backend, const SessionOptions& session) {
    kit_use_backend(backend);
    ViewerState viewer;  // lives for the whole run
    const SessionProgram program = viewer_session_program(viewer);
    if (session.record) return run_recorded(program, backend, *session.record, session.kept);
    if (session.replay) return run_replayed(program, session, &backend);
    return run_viewer(viewer);
}

}  // namespace

int main(int argc, char** argv) {
    ignore_file_size_signal();     // a file-size limit is a full disk, not the end
    hold_end_signals();            // until the program can end the orderly way
    attach_to_starting_console();  // on Windows, the console it was started from
    const auto parsed = parse_command_line(kViewerOptions, argc, argv);
    if (const int answered = answer_help_version_or_error(kText, kViewerOptions, parsed); answered >= 0) {
        return answered;
    }
    auto session = session_options(std::get<CommandLine>(parsed));
    if (const auto* error = std::get_if<std::string>(&session)) {
        std::fprintf(stderr, "kestrin: %s\n", error->c_str());
        return kCommandLineMisuse;
    }
    // The backend opens nothing until asked; SDL's message box needs no window.
    SdlBackend backend("Ostmere Help", kestrin_window_icon());
    kit_use_backend(backend);
    // Only now, the command line answered and every path in it made absolute, is the game folder made.
    if (const std::string why = settle_in_game_folder(std::get<SessionOptions>(session)); !why.empty()) {
        return report_unusable_game_folder(kText.program, "Ostmere Help", why);
    }
    // Nothing thrown may end the viewer unexplained: it ends in text mode with a message.
    try {
        return view(backend, std::get<SessionOptions>(session));
    } catch (const std::exception& error) {
        kit_text_mode();
        std::fprintf(stderr, "Kestrin stopped: %s\n", error.what());
    } catch (...) {
        kit_text_mode();
        std::fprintf(stderr, "Kestrin stopped: an unknown failure\n");
    }
    return 1;
}
