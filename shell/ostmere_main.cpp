// SPDX-License-Identifier: GPL-3.0-or-later
// The game program: the command line, the window backend, then the game from
// start to end, recorded or replayed when asked.
#include <cstdio>
#include <exception>
#include <iterator>
#include <vector>

#include "assets/icons/window_icons.h"
#include "files/held_signals.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_backend.h"
#include "lifecycle/check_report.h"
#include "lifecycle/datapack/end_signals.h"
#include "lifecycle/program_start.h"
#include "lifecycle/session/session.h"
#include "options/command_line.h"
#include "shell/game_run.h"
#include "shell/game_session.h"

namespace {

constexpr ProgramText kText{
    "ostmere", "[--record FILE | --replay FILE [--window] [--saved-game-to PATH]]",
    "A colony of women on an island plateau. Plays in a window in the current folder, which holds the data\n"
    "pack OSTMERE.QXD and the saved game OSTMERE.SAV."};

int play(SdlBackend& backend, const SessionOptions& session) {
    kit_use_backend(backend);
    Game game;
    const SessionProgram program = game_session_program(game);
    if (session.record) return run_recorded(program, backend, *session.record, session.kept);
    if (session.replay) return run_replayed(program, session, &backend);
    return run_game(game);
}

}  // namespace

int main(int argc, char** argv) {
    ignore_file_size_signal();     // a file-size limit is a full disk, not the end
    hold_end_signals();            // until the program can end the orderly way
    attach_to_starting_console();  // on Windows, the console it was started from
    const auto parsed = parse_command_line(kSessionOptionSpecs, argc, argv);
    if (const int answered = answer_help_version_or_error(kText, kSessionOptionSpecs, parsed); answered >= 0) {
        return answered;
    }
    auto session = session_options(std::get<CommandLine>(parsed));
    if (const auto* error = std::get_if<std::string>(&session)) {
        std::fprintf(stderr, "ostmere: %s\n", error->c_str());
        return kCommandLineMisuse;
    }
    // The backend opens nothing until asked; SDL's message box needs no window.
    SdlBackend backend("Ostmere", ostmere_window_icon());
    kit_use_backend(backend);
    // Only now, the command line answered and every path in it made absolute, is the game folder made.
    if (const std::string why = settle_in_game_folder(std::get<SessionOptions>(session)); !why.empty()) {
        return report_unusable_game_folder(kText.program, "Ostmere", why);
    }
    // Nothing thrown may end the program unexplained (memory exhausted, say):
    // it ends as a fatal error does, in text mode with a message.
    try {
        return play(backend, std::get<SessionOptions>(session));
    } catch (const std::exception& error) {
        kit_text_mode();
        std::fprintf(stderr, "Ostmere stopped: %s\n", error.what());
    } catch (...) {
        kit_text_mode();
        std::fprintf(stderr, "Ostmere stopped: an unknown failure\n");
    }
    return 1;
}
