// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build's game replaying a recording under node, headless and at
// full speed: the page's rules, kit and working files, the desktop's summary
// (`ostmere --replay`). The data pack and the working files taken out of it
// come with the program (/pack), as the page brings them; the recording and
// the saved game's copy are the machine's own files, reached under /host.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "kit/kit.h"
#include "lifecycle/session/session.h"
#include "options/command_line.h"
#include "shell/game.h"
#include "shell/game_session.h"

namespace {

constexpr const char* kPackWithTheProgram = "/pack/OSTMERE.QXD";
constexpr const char* kHostFiles = "/host";

constexpr OptionSpec kOptionSpecs[] = {
    {"--replay", "FILE", "replay a recorded session (its plain text: zcat it first) at full speed"},
    {"--saved-game-to", "PATH", "copy the replay's last OSTMERE.SAV to PATH"},
};

constexpr ProgramText kText{
    "ostmere-replay", "--replay FILE [--saved-game-to PATH]",
    "Replays a session recorded by `ostmere --record` with the browser build's game, headless, and prints\n"
    "the same summary as `ostmere --replay` (weeks played, how it ended, the colony's hash)."};

// The machine's files under /host, and the machine's current folder as the program's.
EM_JS(void, reach_host_files, (), {
    FS.mkdir('/host');
    FS.mount(NODEFS, {root : '/'}, '/host');
    FS.chdir('/host' + process.cwd());
});

// A path on the machine as the program reaches it: a relative one is already
// right, from the machine's current folder.
std::string host_path(const std::string& path) { return path.starts_with('/') ? kHostFiles + path : path; }

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = parse_command_line(kOptionSpecs, argc, argv);
    if (const int answered = answer_help_version_or_error(kText, kOptionSpecs, parsed); answered >= 0) {
        return answered;
    }
    const auto session = session_options(std::get<CommandLine>(parsed));
    if (const auto* error = std::get_if<std::string>(&session)) {
        std::fprintf(stderr, "%s: %s\n", kText.program.data(), error->c_str());
        return kCommandLineMisuse;
    }
    SessionOptions options = std::get<SessionOptions>(session);
    if (!options.replay) {
        std::fprintf(stderr, "%s: --replay FILE is needed (see --help)\n", kText.program.data());
        return kCommandLineMisuse;
    }
    // This C library starts with a umask of 0777, under which no file the game
    // writes (working files, the saved game) could be read back; the page's
    // backend sets the usual 022 as well.
    ::umask(022);
    reach_host_files();
    options.replay = host_path(*options.replay);
    if (options.saved_game_to) options.saved_game_to = host_path(*options.saved_game_to);
    options.pack = kPackWithTheProgram;
    try {
        Game game;
        return run_replayed(game_session_program(game), options, nullptr);
    } catch (const std::exception& error) {
        kit_text_mode();
        std::fprintf(stderr, "Ostmere stopped: %s\n", error.what());
    }
    return 1;
}
